// Registers the game's component classes of this group.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerMainLayoutComponents(eng::ComponentRegistry& /*registry*/) {}

} // namespace game
