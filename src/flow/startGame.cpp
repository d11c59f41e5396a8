// Start delay, then the stored level. A stored index the build list no longer holds, or a
// level that fails to load, falls back to the first level so the player is never stranded.
#include "flow/startGame.hpp"

#include <string>

#include "platform/World.hpp"

namespace {
constexpr float kStartDelay = 2.2f; // seconds of scaled time
constexpr const char* kLevelKey = "kacincilevel";
constexpr int kFirstLevel = 1;
} // namespace

void startGame::start() { startRoutine(waitThenLoad()); }

eng::Routine startGame::waitThenLoad() {
    co_await eng::waitSeconds(kStartDelay);
    eng::World& w = world();
    int stored = w.prefs().getInt(kLevelKey, 0);
    if (stored == 0) {
        w.prefs().setInt(kLevelKey, w.activeBuildIndex() + 1);
        w.loadScene(kFirstLevel, eng::LoadMode::Replace);
        co_return;
    }
    if (stored < 0 || stored >= w.sceneCountInBuildSettings()) {
        loadFirstLevelInstead(stored, "is not in the build list");
        co_return;
    }
    if (!w.loadScene(stored, eng::LoadMode::Replace)) loadFirstLevelInstead(stored, "failed to load");
}

void startGame::loadFirstLevelInstead(int stored, const char* why) {
    debugLog("stored level " + std::to_string(stored) + " " + why + "; loading level " + std::to_string(kFirstLevel));
    world().loadScene(kFirstLevel, eng::LoadMode::Replace);
}
