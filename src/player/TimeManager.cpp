// Slow motion on the engine's global time settings.
#include "player/TimeManager.hpp"

#include "platform/SceneCheck.hpp"
#include "platform/Singleton.hpp"
#include "platform/Time.hpp"

namespace {
constexpr float kSceneEventSlowMotion = 0.1f; // seconds of scaled time
}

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
    if (!(slowMotionTimeScale > 0.0f)) check.fail("slowMotionTimeScale must be greater than 0");
}

void TimeManager::start() { saveStartTimes(); }

void TimeManager::saveStartTimes() {
    startTimeScale = time().timeScale;
    startFixedDeltTİme = time().fixedDeltaTime;
    timesSaved_ = true;
}

void TimeManager::slowDown() {
    // A component disabled in the scene never starts; without saved values the stop would
    // restore a zero time scale and step and freeze the game for good.
    if (!timesSaved_) saveStartTimes();
    time().timeScale = slowMotionTimeScale;
    time().fixedDeltaTime = startFixedDeltTİme * slowMotionTimeScale;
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
    time().timeScale = startTimeScale;
    time().fixedDeltaTime = startFixedDeltTİme;
    oneTime = false;
    twoTime = true;
}

void TimeManager::StartSlowMotionTime() {
    slowDown();
    invoke("StopSlowMotion", kSceneEventSlowMotion);
}
