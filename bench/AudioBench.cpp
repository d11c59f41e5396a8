// Sound: a game frame's worth of mixing (1/60 s at 48 kHz) of 32 playing sounds through the
// loopback device, with the 32 started anew each frame, and the same with nothing playing.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Audio.hpp"

namespace {

constexpr int kRate = 48000;

void mixFrame(benchmark::State& state) {
    const int sounds = static_cast<int>(state.range(0));
    eng::Audio audio;
    audio.addClip(
        "tone", [] { return std::vector<float>(22050, 0.25f); }, 22050, 32);
    std::string error;
    audio.attach(eng::AudioDevice::openLoopback(kRate, &error));
    if (!audio.device()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<float> samples(static_cast<std::size_t>(kRate / 60) * 2);
    for (auto _ : state) {
        for (int i = 0; i < sounds; ++i) audio.play("tone", 0.5f);
        audio.device()->render(samples);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(mixFrame)->Arg(0)->Arg(32);

} // namespace
