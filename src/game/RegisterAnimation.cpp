// Registers the engine's animation components and service.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerAnimationComponents(eng::ComponentRegistry& /*registry*/) {}
void addAnimationServices(eng::World& /*world*/) {}

} // namespace game
