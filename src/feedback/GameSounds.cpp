// Recipes of the game's clips, in notes.
#include "feedback/GameSounds.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Synth.hpp"

namespace game {

namespace {

using eng::synth::Note;
using eng::synth::Wave;

// A one-shot clip of these notes, each with a noise seed of its own.
void add(eng::Audio& audio, std::string name, int voices, std::initializer_list<Note> notes) {
    // The array behind an initializer_list lasts only for the call, so the closure keeps its own
    // copy in a vector and stays valid whenever the generator runs.
    audio.addClip(
        std::move(name),
        [recipe = std::vector<Note>(notes)] {
            std::vector<float> out;
            // Seeds restart at 1 on each run, so a clip made twice uses the same seeds: its first
            // note gets 1, its second 2.
            std::uint32_t seed = 1;
            for (const Note& n : recipe) eng::synth::addNote(out, kClipSampleRate, n, seed++);
            eng::synth::finish(out, kClipSampleRate, false);
            return out;
        },
        kClipSampleRate, voices);
}

// Four bars of C, Am, F, G at 120 beats a minute: bass on the beats, an arpeggio in eighths and
// a soft hat on the off-beats. Every note ends inside the bar, so the loop's seam is silent.
std::vector<float> music() {
    // Seconds per beat: 60 / 120 = 0.5.
    constexpr float kBeat = 0.5f;
    const float roots[] = {48, 45, 41, 43}; // C3 A2 F2 G2
    // One row per bar, matching roots by index: bar 1 has root 45 (A) under 69, 72, 76 (A, C, E).
    const float arps[4][4] = {{72, 76, 79, 76}, {69, 72, 76, 72}, {65, 69, 72, 69}, {67, 71, 74, 71}};
    std::vector<float> out;
    for (int bar = 0; bar < 4; ++bar) {
        for (int beat = 0; beat < 2; ++beat) {
            // A bar here is two beats, so one second. Bar 3, beat 1 starts at (3 * 2 + 1) * 0.5 =
            // 3.5 s, and its bass note ends at 3.95 s.
            const float t = (static_cast<float>(bar) * 2.0f + static_cast<float>(beat)) * kBeat;
            eng::synth::addNote(out, kClipSampleRate, {t, 0.45f, roots[bar], 0, 0.32f, Wave::Triangle, 0.01f, 3.0f});
            // Half a beat after the bass. The seed runs from 1 to 8 over the loop, so no two hats
            // share one.
            eng::synth::addNote(out, kClipSampleRate, {t + kBeat / 2, 0.04f, 115, 0, 0.06f, Wave::Noise, 0.002f, 60.0f},
                                static_cast<std::uint32_t>(bar * 2 + beat + 1));
        }
        for (int e = 0; e < 4; ++e) {
            const float t = static_cast<float>(bar) * 2.0f * kBeat + static_cast<float>(e) * kBeat / 2.0f;
            eng::synth::addNote(out, kClipSampleRate, {t, 0.22f, arps[bar][e], 0, 0.16f, Wave::Sine, 0.005f, 10.0f});
        }
    }
    // 8 beats * 0.5 s * 22050 = 88200 samples, exactly 4 s. The last arpeggio note ends at 3.97 s,
    // so without this padding the loop would come round early and drift off the beat.
    out.resize(static_cast<std::size_t>(8.0f * kBeat * kClipSampleRate), 0.0f);
    eng::synth::finish(out, kClipSampleRate, true);
    return out;
}

} // namespace

// Clips are found by these names: RunSounds defaults to "tap", "music" and "death", so a rename
// here has to be made there too.
void addGameSounds(eng::Audio& audio) {
    add(audio, "tap", 2,
        {{0, 0.08f, 84, 0, 0.5f, Wave::Sine, 0.002f, 40}, {0, 0.03f, 96, 0, 0.15f, Wave::Triangle, 0.001f, 80}});
    // The second note enters at 0.06 s, while the first still sounds until 0.12 s; 91 doubles 79
    // an octave up.
    add(audio, "gate", 4,
        {{0, 0.12f, 76, 0, 0.4f, Wave::Sine, 0.004f, 14},
         {0.06f, 0.22f, 79, 0, 0.4f, Wave::Sine, 0.004f, 12},
         {0.06f, 0.22f, 91, 0, 0.08f, Wave::Triangle, 0.004f, 16}});
    add(audio, "hit", 3,
        {{0, 0.18f, 100, 0, 0.45f, Wave::Noise, 0.002f, 18}, {0, 0.22f, 52, -7, 0.3f, Wave::Square, 0.003f, 10}});
    add(audio, "wall", 2,
        {{0, 0.45f, 90, 0, 0.45f, Wave::Noise, 0.003f, 7},
         {0, 0.15f, 110, 0, 0.25f, Wave::Noise, 0.001f, 25},
         {0, 0.35f, 43, -5, 0.35f, Wave::Triangle, 0.004f, 6}});
    // A rising C, E, G, each 0.05 s after the last, over by 0.26 s.
    add(audio, "heart", 6,
        {{0, 0.12f, 84, 0, 0.32f, Wave::Sine, 0.003f, 20},
         {0.05f, 0.12f, 88, 0, 0.32f, Wave::Sine, 0.003f, 20},
         {0.1f, 0.16f, 91, 0, 0.32f, Wave::Sine, 0.003f, 16}});
    add(audio, "button", 2, {{0, 0.06f, 79, 0, 0.4f, Wave::Triangle, 0.002f, 45}});
    // The same three notes falling, G, E, C, with the last one held until 0.96 s.
    add(audio, "death", 1,
        {{0, 0.3f, 67, 0, 0.4f, Wave::Triangle, 0.01f, 4},
         {0.18f, 0.3f, 64, 0, 0.4f, Wave::Triangle, 0.01f, 4},
         {0.36f, 0.6f, 60, -1, 0.45f, Wave::Triangle, 0.01f, 3}});
    // Three quick steps up, then a chord of 84, 72 and 76 held from 0.36 s to 1.16 s.
    add(audio, "fanfare", 1,
        {{0, 0.14f, 72, 0, 0.3f, Wave::Square, 0.005f, 6},
         {0.12f, 0.14f, 76, 0, 0.3f, Wave::Square, 0.005f, 6},
         {0.24f, 0.14f, 79, 0, 0.3f, Wave::Square, 0.005f, 6},
         {0.36f, 0.8f, 84, 0, 0.32f, Wave::Square, 0.01f, 2},
         {0.36f, 0.8f, 72, 0, 0.18f, Wave::Triangle, 0.01f, 2},
         {0.36f, 0.8f, 76, 0, 0.18f, Wave::Triangle, 0.01f, 2}});
    audio.addClip("music", music, kClipSampleRate, 1);
}

} // namespace game
