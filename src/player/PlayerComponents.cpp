// Registers the component classes of this folder.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerPlayerComponents(eng::ComponentRegistry& /*registry*/) {}

} // namespace game
