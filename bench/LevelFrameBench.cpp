// A whole game frame of a shipped level while it is played (the level's autoplay script from
// the tap to the finish, 60 frames a second, no drawing): the frame time a phone's game logic
// costs, and allocations per frame, which pickups cause (a flying heart is a new object) and
// nothing else should.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "AllocationCount.hpp"
#include "game/GameComponents.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/World.hpp"

namespace {

constexpr int kTapFrame = 170, kRunFrames = 900;

struct PlayedLevel {
    eng::World world;
    std::optional<eng::InputScript> script;
    int frame = 0;
    float dt = 1.0f / 60.0f;

    explicit PlayedLevel(int level) {
        game::setUpWorld(world);
        world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
        world.prefs().setInt("kacincilevel", level);
        std::string error;
        world.loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", &error);
        world.loadScene(0);
        std::ifstream in(RUNNER_SOURCE_DIR "/assets/autoplay/level" + std::to_string(level) + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        script = eng::InputScript::parse(text.str(), &error);
        while (frame <= kTapFrame) step(); // to the tap
    }
    void step() {
        if (script) dt = script->feed(static_cast<std::uint64_t>(frame), world.input(), dt);
        world.frame(dt);
        ++frame;
    }
};

void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto played = std::make_unique<PlayedLevel>(level);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (played->frame > kTapFrame + kRunFrames) { // run over: start the level again, untimed
            state.PauseTiming();
            played = std::make_unique<PlayedLevel>(level);
            state.ResumeTiming();
        }
        std::uint64_t before = bench::allocationsSoFar();
        played->step();
        allocations += bench::allocationsSoFar() - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
