// Note synthesis for clips made in code.
#include "platform/Synth.hpp"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kSemitone = 0.05776227f; // ln 2 / 12
constexpr float kRelease = 0.01f;        // seconds of fade at a note's end, against clicks
} // namespace

float noteHz(float midiNote) { return 440.0f * std::exp((midiNote - 69.0f) * kSemitone); }

void addNote(std::vector<float>& out, int sampleRate, const Note& note, std::uint32_t noiseSeed) {
    const auto first = static_cast<std::size_t>(note.start * static_cast<float>(sampleRate) + 0.5f);
    const auto count = static_cast<std::size_t>(note.length * static_cast<float>(sampleRate) + 0.5f);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    float phase = 0.0f;
    std::uint32_t noise = noiseSeed * 2654435761u + 1u;
    float held = 0.0f;
    const float rate = static_cast<float>(sampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        const float hz = note.glide == 0.0f ? noteHz(note.midi) : noteHz(note.midi + note.glide * progress);
        phase += hz / rate;
        phase -= std::floor(phase);
        float s = 0.0f;
        switch (note.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 4.0f * std::abs(phase - 0.5f) - 1.0f;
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
    // A soft limit close to tanh, without pulling tanh into the page's code.
    for (float& s : out) {
        const float x = std::clamp(s, -3.0f, 3.0f);
        s = x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
    }
    if (looped) return; // a loop's end meets its start
    const auto fade = std::min(out.size(), static_cast<std::size_t>(sampleRate / 200));
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

} // namespace eng::synth
