// What "reset progress" clears: the level reached, the progression manager's three counters,
// the best stars of every level and the heart total. Settings such as the sound switches stay.
#pragma once
#include <string_view>

#include "platform/FileKeyValueStore.hpp"

namespace app {

bool isProgressKey(std::string_view key);

// Clears the progress kept in store; returns how many entries went.
int resetProgress(eng::FileKeyValueStore& store);

} // namespace app
