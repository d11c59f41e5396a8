// Registers the game's component classes of this group.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerOutfitComponents(eng::ComponentRegistry& /*registry*/) {}

} // namespace game
