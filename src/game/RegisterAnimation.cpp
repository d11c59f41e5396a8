// Registers the engine's animation-side classes (tweens, animators, splines, renderers,
// particles) and adds the Tweens and Animators services.
#include "game/SubsystemRegistration.hpp"

#include "platform/Animator.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/ParticleEffect.hpp"
#include "platform/RibbonRenderer.hpp"
#include "platform/Spline.hpp"
#include "platform/SplineFollower.hpp"
#include "platform/Tween.hpp"

namespace game {

void registerAnimationComponents(eng::ComponentRegistry& registry) {
    registry.add<eng::Animator>();
    registry.add<eng::Spline>();
    registry.add<eng::SplineFollower>();
    registry.add<eng::MeshRenderer>();
    registry.add<eng::RibbonRenderer>();
    registry.add<eng::ParticleEffect>();
}

void addAnimationServices(eng::World& world) {
    world.addService<eng::Animators>();
    world.addService<eng::Tweens>(world);
}

} // namespace game
