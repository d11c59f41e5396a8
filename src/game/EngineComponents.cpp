// Registers the engine's own component classes and services for scene files.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerEngineComponents(eng::ComponentRegistry& /*registry*/) {}

void addEngineServices(eng::World& /*world*/) {}

} // namespace game
