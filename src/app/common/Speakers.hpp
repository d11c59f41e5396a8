// Gives a world's sound service the system's speakers. Where there is no device the game plays
// silent, and says so once.
#pragma once
#include "platform/World.hpp"

namespace app {

// False (after one message on standard error) when no device opens.
bool attachSpeakers(eng::World& world);

} // namespace app
