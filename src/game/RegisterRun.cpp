// Registers the game's component classes of this group.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerRunComponents(eng::ComponentRegistry& /*registry*/) {}

} // namespace game
