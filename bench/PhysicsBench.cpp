// Cost of one fixed step of the trigger service on a long track: N static box colliders
// spaced along z and one trigger sphere on a body running down the track through them.
// A step should cost about the same for 1,000 and 100,000 static colliders. And a step with N
// dynamic colliders that stand still (on bodies at rest, as gates and pickups ride on their
// behaviours), whose shapes are kept rather than made again at every step.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/BoxCollider.hpp"
#include "platform/Physics.hpp"
#include "platform/PhysicsBody.hpp"
#include "platform/SphereCollider.hpp"
#include "platform/World.hpp"

namespace {

nlohmann::json trackScene(int statics) {
    nlohmann::json objs = nlohmann::json::array();
    objs.push_back(
        {{"name", "Player"},
         {"components",
          {{{"class", "SphereCollider"}, {"radius", 0.5}}, {{"class", "PhysicsBody"}, {"velocity", {0, 0, 10}}}}}});
    for (int i = 0; i < statics; ++i) {
        // Three lanes, so the runner meets one box in three.
        objs.push_back({{"name", "Box" + std::to_string(i)},
                        {"position", {(i % 3 - 1) * 2, 0, 2 + 2 * i}},
                        {"components", {{{"class", "BoxCollider"}, {"isTrigger", true}}}}});
    }
    return {{"objects", objs}};
}

void BM_PhysicsStepOnStaticTrack(benchmark::State& state) {
    eng::World world;
    world.registry().add<eng::BoxCollider>();
    world.registry().add<eng::SphereCollider>();
    world.registry().add<eng::PhysicsBody>();
    auto& physics = world.addService<eng::Physics>();
    world.loadSceneData(trackScene(static_cast<int>(state.range(0))), "track", 0, eng::LoadMode::Replace);
    world.frame(0.02f); // loads the scene and places every collider
    eng::GameObject& runner = *world.find("Player");
    float trackEnd = 2.0f + 2.0f * static_cast<float>(state.range(0));
    for (auto _ : state) {
        world.frame(0.02f);                               // one fixed step per frame
        if (runner.transform().position().z > trackEnd) { // keep running on the track
            runner.transform().setPosition({0, 0, 0});
            eng::markTeleported(runner);
        }
    }
    state.counters["statics"] = static_cast<double>(physics.staticColliderCount());
    state.counters["dynamics"] = static_cast<double>(physics.dynamicColliderCount());
}
BENCHMARK(BM_PhysicsStepOnStaticTrack)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWithStillMovers(benchmark::State& state) {
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < state.range(0); ++i) {
        // Turned and scaled under a parent, as a gate's parts are.
        objs.push_back({{"name", "Rig" + std::to_string(i)},
                        {"position", {(i % 3 - 1) * 2, 0, 2 + 2 * i}},
                        {"rotation", {0, 30, 0}},
                        {"components", {{{"class", "PhysicsBody"}}}},
                        {"children",
                         {{{"name", "Box"},
                           {"position", {0, 1, 0}},
                           {"scale", {2, 1, 1}},
                           {"components", {{{"class", "BoxCollider"}, {"isTrigger", true}}}}}}}});
    }
    eng::World world;
    world.registry().add<eng::BoxCollider>();
    world.registry().add<eng::PhysicsBody>();
    auto& physics = world.addService<eng::Physics>();
    world.loadSceneData({{"objects", objs}}, "movers", 0, eng::LoadMode::Replace);
    world.frame(0.02f);
    for (auto _ : state) world.frame(0.02f); // one fixed step per frame
    state.counters["dynamics"] = static_cast<double>(physics.dynamicColliderCount());
}
BENCHMARK(BM_PhysicsStepWithStillMovers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
