// Small sound synthesis for clips made at start: notes of the equal-tempered scale with an
// attack-decay envelope, a few wave shapes and a seeded noise, mixed into a float buffer.
#pragma once
#include <cstdint>
#include <vector>

namespace eng::synth {

enum class Wave { Sine, Triangle, Square, Noise };

// The frequency of a MIDI note number (69 is A4, 440 Hz).
float noteHz(float midiNote);

struct Note {
    float start = 0.0f;  // seconds into the clip
    float length = 0.1f; // seconds, attack and decay included
    float midi = 69.0f;  // pitch; glide moves it linearly to midi + glide by the end
    float glide = 0.0f;  // semitones
    float volume = 0.5f; // peak, 0..1
    Wave wave = Wave::Sine;
    float attack = 0.005f; // seconds to the peak
    float decay = 8.0f;    // exponential fall per second after the peak (0: flat, then released)
};

// Adds the note into out (sampleRate samples a second), growing it to fit.
void addNote(std::vector<float>& out, int sampleRate, const Note& note, std::uint32_t noiseSeed = 1);
// Softens the peaks (tanh) and fades the last few milliseconds, so the clip never clips or clicks.
void finish(std::vector<float>& out, int sampleRate, bool looped);

} // namespace eng::synth
