// The page's sound and vibration: Emscripten's OpenAL on Web Audio, whose AudioContext the
// browser keeps suspended until the first touch; navigator.vibrate where the browser has it.
#pragma once
#include "platform/World.hpp"

namespace app {

// At start: the speakers (still suspended) and the vibration motor.
void attachPageSound(eng::World& world);
// From the first touch or click's handler: lets the sound start.
void startPageSound(eng::World& world);
// Hidden: the mixing stops; shown again: it goes on, but only once the page has been touched.
void pagePausedSound(eng::World& world, bool hidden, bool touched);

} // namespace app
