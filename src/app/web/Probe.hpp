// A small read-only view of the game's state for the browser test: the active build index,
// the tap latch, the level panels and the player's position, as JSON.
#pragma once
#include <string>

#include "platform/World.hpp"

namespace app {

std::string probeState(eng::World& world);

} // namespace app
