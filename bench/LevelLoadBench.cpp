// Loading a shipped level the way a level change does it: read the file, parse it, build its
// objects, replace what was loaded and create every component. "First" is a world's first load
// of the file; "again" loads the level over itself, as a retry does. Allocations per object
// show how much of the building is allocator traffic.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCount.hpp"
#include "game/GameComponents.hpp"
#include "platform/AssetRead.hpp"
#include "platform/JsonText.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/World.hpp"

namespace {

std::unique_ptr<eng::World> levelWorld() {
    auto world = std::make_unique<eng::World>();
    game::setUpWorld(*world);
    world->setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    std::string error;
    world->loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", &error);
    // The start scene keeps the level system that every level needs.
    world->loadScene(0);
    world->frame(0.0f);
    return world;
}

std::size_t objectCount(const eng::World& world) {
    std::size_t n = 0;
    auto count = [&](auto& self, const eng::GameObject& o) -> void {
        ++n;
        for (auto& c : o.children()) self(self, *c);
    };
    for (auto& s : world.loadedScenes())
        for (auto& r : s->roots()) count(count, *r);
    return n;
}

void load(eng::World& world, int level) {
    world.loadScene(level);
    world.applySceneChanges();
}

void reportPerObject(benchmark::State& state, std::uint64_t allocations, std::size_t objects) {
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["allocs/object"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / static_cast<double>(objects);
}

void BM_LevelLoadFirst(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::uint64_t allocations = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = levelWorld();
        state.ResumeTiming();
        std::uint64_t before = bench::allocationsSoFar();
        load(*world, level);
        allocations += bench::allocationsSoFar() - before;
        state.PauseTiming();
        objects = objectCount(*world);
        world.reset();
        state.ResumeTiming();
    }
    reportPerObject(state, allocations, objects);
}
BENCHMARK(BM_LevelLoadFirst)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_LevelLoadAgain(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto world = levelWorld();
    load(*world, level);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::allocationsSoFar();
        load(*world, level);
        allocations += bench::allocationsSoFar() - before;
    }
    reportPerObject(state, allocations, objectCount(*world));
}
BENCHMARK(BM_LevelLoadAgain)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// The parse alone, for the share of the first load that reading the text takes: the scene
// reader's, and the general JSON reader's that the game's other files use.
template <class Document, bool (*parse)(const std::string&, Document&, std::string&)>
void parseLevel(benchmark::State& state) {
    const std::string file = RUNNER_SOURCE_DIR "/assets/level" + std::to_string(state.range(0)) + ".json";
    const std::string text = eng::readAsset(file, eng::kMaxSceneBytes).text;
    for (auto _ : state) {
        Document document;
        std::string problem;
        benchmark::DoNotOptimize(parse(text, document, problem));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LevelParse(benchmark::State& state) { parseLevel<eng::JsonTree, eng::parseJsonTree>(state); }
BENCHMARK(BM_LevelParse)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_LevelParseGeneral(benchmark::State& state) { parseLevel<nlohmann::json, eng::parseJsonText>(state); }
BENCHMARK(BM_LevelParseGeneral)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
