// The game's clips, synthesised at start (nothing to download): a tap, a gate, a hit, a wall
// breaking, a heart, a button, a death, the finish fanfare and the run's music loop. All in C
// major around A4 = 440 Hz, so any two that overlap sound well together.
#pragma once
#include "platform/Audio.hpp"

namespace game {

constexpr int kClipSampleRate = 22050;

void addGameSounds(eng::Audio& audio);

} // namespace game
