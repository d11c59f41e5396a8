// Every component class and engine service the game uses, folder by folder.
#include "game/GameComponents.hpp"

#include "game/SubsystemRegistration.hpp"

namespace game {

void registerGameComponents(eng::ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    registerFlowComponents(registry);
    registerScreensComponents(registry);
    registerPlayerComponents(registry);
    registerTrackComponents(registry);
    registerMotionComponents(registry);
    registerSteeringComponents(registry);
    registerFeedbackComponents(registry);
}

void setUpWorld(eng::World& world) {
    registerGameComponents(world.registry());
    addPlatformServices(world);
    addFeedbackServices(world); // after the engine's: the game's clips and its vibration
}

} // namespace game
