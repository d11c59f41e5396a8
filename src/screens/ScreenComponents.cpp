// Registers the component classes of this folder.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerScreenComponents(eng::ComponentRegistry& /*registry*/) {}

} // namespace game
