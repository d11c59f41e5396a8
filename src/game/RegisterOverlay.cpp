// Registers the engine's overlay components and service.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerOverlayComponents(eng::ComponentRegistry& /*registry*/) {}
void addOverlayService(eng::World& /*world*/) {}

} // namespace game
