// Frames per second and draw calls of each level at 1080x1920, drawn offscreen with the real
// renderer (run under Xvfb: xvfb-run -a -s "-screen 0 1080x1920x24" build/render_bench).
#include <benchmark/benchmark.h>

#include "game/GameComponents.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    static render_test::GlHarness gl(1080, 1920); // one context for the whole program
    int level = static_cast<int>(state.range(0));
    eng::World world;
    game::setUpWorld(world);
    world.input().setScreenSize({1080.0f, 1920.0f});
    world.prefs().setInt("kacincilevel", level);
    std::string error;
    if (!world.loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", &error) ||
        level >= world.sceneCountInBuildSettings()) {
        state.SkipWithError("no such level");
        return;
    }
    world.loadScene(0);
    render::SceneRenderer renderer;
    if (!renderer.init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 140; ++i) world.frame(1.0f / 60.0f); // the start scene's delay
    world.input().queueDown({540.0f, 700.0f});               // tap and hold: the run goes on
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
    for (auto _ : state) {
        world.frame(1.0f / 60.0f);
        renderer.draw(world, 1080, 1920, {});
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.lastDrawCalls();
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

} // namespace
