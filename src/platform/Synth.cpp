// Note synthesis for clips made in code.
#include "platform/Synth.hpp"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kRelease = 0.01f; // seconds of fade at a note's end, against clicks
} // namespace

float noteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void addNote(std::vector<float>& out, int sampleRate, const Note& note, std::uint32_t noiseSeed) {
    const auto first = static_cast<std::size_t>(std::lround(note.start * static_cast<float>(sampleRate)));
    const auto count = static_cast<std::size_t>(std::lround(note.length * static_cast<float>(sampleRate)));
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    double phase = 0.0;
    std::uint32_t noise = noiseSeed * 2654435761u + 1u;
    float held = 0.0f;
    const float rate = static_cast<float>(sampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        const float hz = noteHz(note.midi + note.glide * progress);
        phase += hz / rate;
        phase -= std::floor(phase);
        float s = 0.0f;
        switch (note.wave) {
            case Wave::Sine:
                s = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case Wave::Triangle:
                s = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
                break;
            case Wave::Square:
                s = phase < 0.5 ? 0.6f : -0.6f;
                break;
            case Wave::Noise:
                // A new random value at the note's pitch: higher notes give brighter noise.
                if (phase < hz / rate) {
                    noise = noise * 1664525u + 1013904223u;
                    held = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
                }
                s = held;
                break;
        }
        float env = t < note.attack ? t / note.attack : std::exp(-note.decay * (t - note.attack));
        const float left = note.length - t;
        if (left < kRelease) env *= std::max(left, 0.0f) / kRelease;
        out[first + i] += s * env * note.volume;
    }
}

void finish(std::vector<float>& out, int sampleRate, bool looped) {
    for (float& s : out) s = std::tanh(s);
    if (looped) return; // a loop's end meets its start
    const auto fade = std::min(out.size(), static_cast<std::size_t>(sampleRate / 200));
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

} // namespace eng::synth
