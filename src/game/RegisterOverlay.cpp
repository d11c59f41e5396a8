// Registers the engine's overlay, text and camera components and their two services.
#include "game/SubsystemRegistration.hpp"

#include "platform/Button.hpp"
#include "platform/Camera.hpp"
#include "platform/CameraBrain.hpp"
#include "platform/Cameras.hpp"
#include "platform/Canvas.hpp"
#include "platform/Image.hpp"
#include "platform/Overlay.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Text.hpp"
#include "platform/VirtualCamera.hpp"

namespace game {

// Two independent steps fill different targets: the classes go into a component registry, the
// services into a world. Neither step calls the other, so a setup that wants both has to call
// both. RegisterPlatform.cpp lists the same classes and services, so the lists agree only while
// they are edited together.
void registerOverlayComponents(eng::ComponentRegistry& registry) {
    registry.add<eng::Canvas>();
    registry.add<eng::RectTransform>();
    registry.add<eng::Image>();
    registry.add<eng::Button>();
    registry.add<eng::Text>();
    registry.add<eng::TextMesh>();
    registry.add<eng::Camera>();
    registry.add<eng::VirtualCamera>();
    registry.add<eng::CameraBrain>();
}

// Overlay goes in ahead of Cameras, the same relative order as in addPlatformServices.
void addOverlayService(eng::World& world) {
    world.addService<eng::Overlay>();
    world.addService<eng::Cameras>();
}

} // namespace game
