// Slow motion on the engine's global time settings.
#include "player/TimeManager.hpp"

#include "platform/SceneCheck.hpp"
#include "platform/Singleton.hpp"
#include "platform/Time.hpp"

namespace {
constexpr float kSceneEventSlowMotion = 0.1f; // seconds of scaled time
// Slower than a hundredth, the timed stop lies hours of play away and the game looks frozen.
constexpr float kMinSlowMotionTimeScale = 0.01f;
constexpr float kMaxSlowMotionTimeScale = 1.0f;
} // namespace

void TimeManager::fields(eng::FieldVisitor& f) {
    f("slowMotionTimeScale", slowMotionTimeScale);
    f("startTimeScale", startTimeScale);
    f("startFixedDeltTİme", startFixedDeltTİme);
    f("oneTime", oneTime);
    f("twoTime", twoTime);
}

std::span<const eng::Operation> TimeManager::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&TimeManager::StopSlowMotion>("StopSlowMotion"),
        eng::op<&TimeManager::StartSlowMotionTime>("StartSlowMotionTime"),
    };
    return ops;
}

void TimeManager::created() { eng::claimSingleton(*this, Instance); }

void TimeManager::checkScene(eng::SceneCheck& check) const {
    // At zero or below game time would stand still and the timed stop would never come.
    if (!(slowMotionTimeScale >= kMinSlowMotionTimeScale && slowMotionTimeScale <= kMaxSlowMotionTimeScale))
        check.fail("slowMotionTimeScale must be from 0.01 to 1");
}

void TimeManager::start() {
    saveStartTimes();
    // A slow motion still in force here was started by a TimeManager of a scene since
    // unloaded: its stop went with it, and nothing else would ever end it.
    if (time().beforeSlowdown.held) restoreStartTimes();
}

void TimeManager::saveStartTimes() {
    // Not the slowed settings of a slow motion still in force: each level loaded during one
    // would shorten the step further, and the game would crawl for good.
    const eng::HeldTimeSettings& held = time().beforeSlowdown;
    startTimeScale = held.held ? held.timeScale : time().timeScale;
    startFixedDeltTİme = held.held ? held.fixedDeltaTime : time().fixedDeltaTime;
    timesSaved_ = true;
}

void TimeManager::slowDown() {
    // A component disabled in the scene never starts; without saved values the stop would
    // restore a zero time scale and step and freeze the game for good.
    if (!timesSaved_) saveStartTimes();
    time().beforeSlowdown = {true, startTimeScale, startFixedDeltTİme};
    time().timeScale = slowMotionTimeScale;
    time().fixedDeltaTime = startFixedDeltTİme * slowMotionTimeScale;
}

void TimeManager::restoreStartTimes() {
    time().timeScale = startTimeScale;
    time().fixedDeltaTime = startFixedDeltTİme;
    time().beforeSlowdown.held = false;
}

void TimeManager::StartSlowMotion(float runTime) {
    if (oneTime) return;
    slowDown();
    oneTime = true;
    twoTime = false;
    invoke("StopSlowMotion", runTime);
}

void TimeManager::StopSlowMotion() {
    if (twoTime) return;
    restoreStartTimes();
    oneTime = false;
    twoTime = true;
}

void TimeManager::StartSlowMotionTime() {
    slowDown();
    invoke("StopSlowMotion", kSceneEventSlowMotion);
}
