// The one list of the game's component classes, by subsystem.
#include "game/GameComponents.hpp"

#include "game/SubsystemRegistration.hpp"

namespace game {

void registerGameComponents(eng::ComponentRegistry& registry) {
    registerEngineComponents(registry);
    registerFlowComponents(registry);
    registerScreenComponents(registry);
    registerPlayerComponents(registry);
    registerTrackComponents(registry);
    registerMotionComponents(registry);
    registerSteeringComponents(registry);
}

void setUpWorld(eng::World& world) {
    registerGameComponents(world.registry());
    addEngineServices(world);
}

} // namespace game
