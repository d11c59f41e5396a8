// The one list of every component class and engine service the game uses.
#include "game/GameComponents.hpp"

#include "game/SubsystemRegistration.hpp"

namespace game {

void registerGameComponents(eng::ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registerAnimationComponents(registry);
    registerOverlayComponents(registry);
    registerRunComponents(registry);
    registerOutfitComponents(registry);
    registerMotionComponents(registry);
    registerMainLayoutComponents(registry);
    registerFeedbackComponents(registry);
    registerFeelComponents(registry);
}

void setUpWorld(eng::World& world) {
    registerGameComponents(world.registry());
    addPhysicsService(world);
    addAnimationServices(world);
    addOverlayService(world);
    addFeedbackServices(world);
}

} // namespace game
