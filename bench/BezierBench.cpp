// Cost of the route follower's fixed step on a four-point route, which measures the route at
// every step, and of that measurement alone: with its points still (the last one is kept) and
// with a point moved before each (101 curve samples).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game/GameComponents.hpp"
#include "motion/BezierFollow.hpp"
#include "motion/BezierRoute.hpp"
#include "platform/World.hpp"

namespace {

nlohmann::json routeScene() {
    using nlohmann::json;
    json objs = json::array();
    const float points[4][3] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    const char* names[4] = {"p0", "p1", "p2", "p3"};
    json ids = json::array();
    for (int i = 0; i < 4; ++i) {
        objs.push_back(
            {{"name", names[i]}, {"id", names[i]}, {"position", {points[i][0], points[i][1], points[i][2]}}});
        ids.push_back(names[i]);
    }
    objs.push_back({{"name", "route"},
                    {"id", "route"},
                    {"components", json::array({{{"class", "BezierRoute"}, {"controlPoints", ids}}})}});
    // A route time long enough that the run never ends while we measure.
    objs.push_back({{"name", "cam"},
                    {"components",
                     json::array({{{"class", "BezierFollow"},
                                   {"test", true},
                                   {"Routes", json::array({"route"})},
                                   {"EachRouteExecutionTime", 1.0e6}}})}});
    return {{"objects", objs}};
}

struct RouteWorld {
    eng::World world;
    BezierFollow* follow = nullptr;
    BezierRoute* route = nullptr;
    RouteWorld() {
        game::setUpWorld(world);
        world.loadSceneData(routeScene(), "bench", 0, eng::LoadMode::Replace);
        world.frame(0.02f); // start everything and begin the run
        follow = world.find("cam")->getComponent<BezierFollow>();
        route = world.find("route")->getComponent<BezierRoute>();
    }
};

void BM_BezierFollowStep(benchmark::State& state) {
    RouteWorld w;
    for (auto _ : state) {
        if (!w.follow->BezierMoveActive) w.follow->startMove(0);
        w.follow->fixedStep();
        benchmark::DoNotOptimize(w.follow->RouteCompletionCounter);
    }
}
BENCHMARK(BM_BezierFollowStep)->Unit(benchmark::kNanosecond);

void BM_BezierGetDistances(benchmark::State& state) {
    RouteWorld w;
    const bool moving = state.range(0) != 0;
    eng::Transform& end = w.world.find("p3")->transform();
    float x = 10.0f;
    for (auto _ : state) {
        if (moving) end.setPosition({x = 30.0f - x, 0, 0}); // 20, 10, 20, ...
        benchmark::DoNotOptimize(w.route->GetDistances());
    }
}
BENCHMARK(BM_BezierGetDistances)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace
