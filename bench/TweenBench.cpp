// Cost of the Tweens service with thousands of tweens running: a steady update (every tween
// mid-flight), and churn (short tweens that restart themselves from their callbacks). The
// "allocs/frame" counter counts operator new calls during the timed frames; steady state
// should show 0.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "AllocationCount.hpp"
#include "game/GameComponents.hpp"
#include "platform/Tween.hpp"
#include "platform/World.hpp"

namespace {

nlohmann::json objects(int n) {
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < n; ++i) objs.push_back({{"name", "o" + std::to_string(i)}, {"position", {0, 0, i}}});
    return {{"objects", objs}};
}

struct TweenWorld {
    eng::World world;
    std::vector<eng::Transform*> targets;
    explicit TweenWorld(int n) {
        game::setUpWorld(world);
        world.loadSceneData(objects(n), "bench", 0, eng::LoadMode::Replace);
        world.applySceneChanges();
        for (auto& root : world.activeScene()->roots()) targets.push_back(&root->transform());
    }
};

// Every tween runs for the whole measurement: the pure per-frame update cost.
void BM_TweensSteady(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TweenWorld w(n);
    for (int i = 0; i < n; ++i) {
        auto* t = w.targets[static_cast<size_t>(i)];
        if (i % 2 == 0)
            eng::tweenPosition(*t, t->position() + eng::Vec3(0, 10, 0), 1e6f).setEase(eng::Ease::InOutSine);
        else
            eng::tweenLocalScale(*t, eng::Vec3(3.0f), 1e6f);
    }
    w.world.frame(1.0f / 60.0f);
    std::uint64_t before = bench::allocationsSoFar();
    for (auto _ : state) w.world.frame(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationsSoFar() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensSteady)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Tweens of 0.1 s that start their successor on completion: slots are retired and reused
// every few frames, with the callbacks' captures small enough to stay inline.
void BM_TweensChurn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TweenWorld w(n);
    struct Restart {
        eng::Transform* t;
        void operator()() const {
            eng::tweenLocalScale(*t, t->localScale().x > 1.5f ? eng::Vec3(1.0f) : eng::Vec3(2.0f), 0.1f)
                .onComplete(*this);
        }
    };
    for (int i = 0; i < n; ++i) Restart{w.targets[static_cast<size_t>(i)]}();
    for (int i = 0; i < 12; ++i) w.world.frame(1.0f / 60.0f); // every slot has cycled once
    std::uint64_t before = bench::allocationsSoFar();
    for (auto _ : state) w.world.frame(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationsSoFar() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensChurn)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
