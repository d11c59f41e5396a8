// Registers the game's component classes of this group.
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerMotionComponents(eng::ComponentRegistry& /*registry*/) {}

} // namespace game
