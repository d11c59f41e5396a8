// Cost of the engine's frame loop and scene loading.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game/GameComponents.hpp"
#include "platform/World.hpp"

namespace {

// One object with a behaviour per 10 objects, as a level has far more scenery than scripts.
class SpinBehaviour final : public eng::Component {
    ENG_COMPONENT(SpinBehaviour)
public:
    float speed = 1.0f;
    void fields(eng::FieldVisitor& f) override { f("speed", speed); }
    void fixedStep() override { transform().rotate({0.0f, speed, 0.0f}); }
};

// The same count of behaviours doing nothing: what the engine itself spends per step.
class IdleBehaviour final : public eng::Component {
    ENG_COMPONENT(IdleBehaviour)
};

// Puts the behaviour on every tenth object, starting with the first: 1000 objects carry 100, at i
// = 0, 10, ..., 990. The behaviour is looked up by its class name, so the benchmarks add that
// class to the world's registry before they load this data.
nlohmann::json flatScene(int objects, const char* behaviour = "SpinBehaviour") {
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        nlohmann::json o = {{"name", "o" + std::to_string(i)}, {"position", {0, 0, i}}};
        if (i % 10 == 0) o["components"] = nlohmann::json::array({{{"class", behaviour}}});
        objs.push_back(std::move(o));
    }
    return {{"objects", objs}};
}

void BM_FixedStep(benchmark::State& state) {
    eng::World world;
    game::setUpWorld(world);
    world.registry().add<SpinBehaviour>();
    world.loadSceneData(flatScene(static_cast<int>(state.range(0))), "bench", 0, eng::LoadMode::Replace);
    // A frame of zero length before timing, so that what only the first frame after a load has to
    // do stays out of the measured loop.
    world.frame(0.0f);
    for (auto _ : state) world.frame(0.02f); // one fixed step per frame
    // Items are objects, not behaviours: with 1000 objects a step counts 1000 items although only
    // 100 of them turn.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FixedStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Same object count, layout and frame length as BM_FixedStep, so the difference between the two
// times is the cost of the rotations.
void BM_FixedStepIdle(benchmark::State& state) {
    eng::World world;
    game::setUpWorld(world);
    world.registry().add<IdleBehaviour>();
    world.loadSceneData(flatScene(static_cast<int>(state.range(0)), "IdleBehaviour"), "bench", 0,
                        eng::LoadMode::Replace);
    world.frame(0.0f);
    for (auto _ : state) world.frame(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FixedStepIdle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadScene1000(benchmark::State& state) {
    // Built once outside the loop, so making the JSON is not part of the load time.
    auto data = flatScene(1000);
    for (auto _ : state) {
        // A fresh world each time, so the figure also includes setting the world up and destroying
        // it at the end of the iteration.
        eng::World world;
        game::setUpWorld(world);
        world.registry().add<SpinBehaviour>();
        world.loadSceneData(data, "bench", 0, eng::LoadMode::Replace);
        world.applySceneChanges();
        benchmark::DoNotOptimize(world.loadedScenes().size());
    }
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

} // namespace
