// Registers the engine's physics components and service.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerPhysicsComponents(eng::ComponentRegistry& /*registry*/) {}
void addPhysicsService(eng::World& /*world*/) {}

} // namespace game
