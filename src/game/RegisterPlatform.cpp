// Registers the component classes of src/platform/: the engine's own parts (physics, animation, splines, renderers, overlay, cameras, sound players) and the services that drive them.
#include "game/SubsystemRegistration.hpp"
#include "platform/Animator.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Button.hpp"
#include "platform/Camera.hpp"
#include "platform/CameraBrain.hpp"
#include "platform/Cameras.hpp"
#include "platform/Canvas.hpp"
#include "platform/Image.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Overlay.hpp"
#include "platform/ParticleEffect.hpp"
#include "platform/Physics.hpp"
#include "platform/PhysicsBody.hpp"
#include "platform/RectTransform.hpp"
#include "platform/RibbonRenderer.hpp"
#include "platform/SoundPlayer.hpp"
#include "platform/SphereCollider.hpp"
#include "platform/Spline.hpp"
#include "platform/SplineFollower.hpp"
#include "platform/Text.hpp"
#include "platform/Tween.hpp"
#include "platform/VirtualCamera.hpp"

namespace game {

// Component classes go into the registry through one function, and the services go into a world
// through another that has to be called separately. The lists contain everything that the overlay
// and physics registration functions add, so an entry changed there has its twin here. SoundPlayer
// is registered here, while the Audio service is added by addFeedbackServices.
void registerPlatformComponents(eng::ComponentRegistry& registry) {
    registry.add<eng::BoxCollider>();
    registry.add<eng::SphereCollider>();
    registry.add<eng::PhysicsBody>();
    registry.add<eng::Animator>();
    registry.add<eng::Spline>();
    registry.add<eng::SplineFollower>();
    registry.add<eng::MeshRenderer>();
    registry.add<eng::RibbonRenderer>();
    registry.add<eng::ParticleEffect>();
    registry.add<eng::Canvas>();
    registry.add<eng::RectTransform>();
    registry.add<eng::Image>();
    registry.add<eng::Button>();
    registry.add<eng::Text>();
    registry.add<eng::TextMesh>();
    registry.add<eng::Camera>();
    registry.add<eng::VirtualCamera>();
    registry.add<eng::CameraBrain>();
    registry.add<eng::SoundPlayer>();
}

// The order of these calls is the order in which the world receives the services; keep it when
// inserting a new one.
void addPlatformServices(eng::World& world) {
    world.addService<eng::Physics>();
    world.addService<eng::Animators>();
    // Tweens is the one service here that takes an argument: it is given the world it is being
    // added to.
    world.addService<eng::Tweens>(world);
    world.addService<eng::Overlay>();
    world.addService<eng::Cameras>();
}

} // namespace game
