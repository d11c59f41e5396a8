// Slow motion: time scale and fixed step lowered together and restored after a scaled-time
// delay; overlapping starts and late stops are ignored by the guards.
#include <gtest/gtest.h>

#include <string>

#include "player/TimeManager.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

std::string sceneWith(float slowScale, bool enabled = true) {
    return R"({"objects":[{"name":"Time","components":[{"class":"TimeManager","enabled":)" +
        std::string(enabled ? "true" : "false") + R"(,"slowMotionTimeScale":)" + eng::formatFloat(slowScale) + "}]}]}";
}

class SlowMotion {
public:
    TestWorld t;
    TimeManager* tm = nullptr;

    explicit SlowMotion(float slowScale, bool enabled = true) {
        EXPECT_TRUE(t.load(sceneWith(slowScale, enabled))) << (t.errors.empty() ? "" : t.errors.back());
        t.frames(1, kRealStep); // starts the component
        tm = TimeManager::Instance.get();
    }
    // Real seconds per frame; with a scale of 0.2 one frame is 0.004 s of game time.
    static constexpr float kRealStep = 0.02f;
    void realFrames(int n) { t.frames(n, kRealStep); }
    float scale() { return t.world.time().timeScale; }
    float step() { return t.world.time().fixedDeltaTime; }
};

TEST(TimeManager, SlowsScaleAndStepTogetherAndRestoresAfterScaledRunTime) {
    SlowMotion s(0.2f);
    ASSERT_NE(s.tm, nullptr);
    s.tm->StartSlowMotion(0.1f);
    EXPECT_FLOAT_EQ(s.scale(), 0.2f);
    EXPECT_FLOAT_EQ(s.step(), 0.02f * 0.2f);
    s.realFrames(23); // 0.092 s of game time, 0.46 real seconds
    EXPECT_FLOAT_EQ(s.scale(), 0.2f);
    s.realFrames(4); // past 0.1 s of game time: half a real second in all
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
}

TEST(TimeManager, RestoresTheSettingsFoundAtStart) {
    TestWorld t;
    t.world.time().timeScale = 0.8f;
    t.world.time().fixedDeltaTime = 0.01f;
    ASSERT_TRUE(t.load(sceneWith(0.5f)));
    t.frames(1);
    TimeManager::Instance->StartSlowMotion(0.1f);
    EXPECT_FLOAT_EQ(t.world.time().fixedDeltaTime, 0.005f);
    t.frames(30);
    EXPECT_FLOAT_EQ(t.world.time().timeScale, 0.8f);
    EXPECT_FLOAT_EQ(t.world.time().fixedDeltaTime, 0.01f);
}

TEST(TimeManager, SecondHitWhileSlowDoesNotExtendTheSlowMotion) {
    SlowMotion s(0.2f);
    s.tm->StartSlowMotion(0.1f);
    s.realFrames(12); // 0.048 s of game time
    s.tm->StartSlowMotion(0.1f);
    s.realFrames(15); // 0.108 s since the first hit, 0.06 since the second
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
}

TEST(TimeManager, StopAfterACompletedSlowMotionLeavesTimeAlone) {
    SlowMotion s(0.2f);
    s.tm->StartSlowMotion(0.1f);
    s.realFrames(30);
    s.t.world.time().timeScale = 0.7f; // someone else's setting
    s.tm->StopSlowMotion();
    EXPECT_FLOAT_EQ(s.scale(), 0.7f);
}

TEST(TimeManager, UnguardedStartAfterAStopStaysSlowUntilTheNextGuardedStop) {
    SlowMotion s(0.2f);
    s.tm->StartSlowMotion(0.1f);
    s.realFrames(30); // normal after a stop
    s.tm->StartSlowMotionTime();
    EXPECT_FLOAT_EQ(s.scale(), 0.2f);
    s.realFrames(60); // its own stop came and was ignored
    EXPECT_FLOAT_EQ(s.scale(), 0.2f);
    EXPECT_FLOAT_EQ(s.step(), 0.004f);
    s.tm->StartSlowMotion(0.1f);
    s.realFrames(30);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
}

TEST(TimeManager, ScaleOfOneChangesNothingVisible) {
    SlowMotion s(1.0f);
    s.tm->StartSlowMotion(0.1f);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
    s.realFrames(10);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

TEST(TimeManager, ComponentDisabledInTheSceneStillRestoresRealSettings) {
    // It never starts, so the settings are taken when slow motion is first asked for.
    SlowMotion s(0.2f, /*enabled=*/false);
    ASSERT_NE(s.tm, nullptr);
    s.tm->StartSlowMotion(0.1f);
    EXPECT_FLOAT_EQ(s.step(), 0.004f);
    s.realFrames(30);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
}

TEST(TimeManager, ScaleOutsideAHundredthToOneIsRejectedAtLoad) {
    // A tiny scale once froze the game at the first hit; zero or less would never end.
    for (float bad : {0.0f, -0.5f, 1e-9f, 0.0099f, 1.01f}) {
        SCOPED_TRACE(bad);
        TestWorld t;
        EXPECT_FALSE(t.load(sceneWith(bad)));
        ASSERT_FALSE(t.errors.empty());
        EXPECT_NE(t.errors.back().find("Time: TimeManager: slowMotionTimeScale must be from 0.01 to 1"),
                  std::string::npos)
            << t.errors.back();
    }
    for (float bound : {0.01f, 1.0f}) {
        TestWorld t;
        EXPECT_TRUE(t.load(sceneWith(bound))) << bound;
    }
}

// A button bound to the unguarded start: the click runs before the frame's time is taken, so
// the click's own frame already runs slow, and its 0.1 s stop counts from that frame's start.
TEST(TimeManager, ClickedSlowMotionGovernsTheClickFrameAndLastsItsOwnTenthOfASecond) {
    TestWorld t;
    ASSERT_TRUE(t.load(R"({"objects":[
      {"name":"Time","id":"tm","components":[{"class":"TimeManager","slowMotionTimeScale":0.2}]},
      {"name":"Canvas","components":[{"class":"Canvas"}],"children":[
        {"name":"Slow","components":[{"class":"RectTransform","size":[200,100]},
          {"class":"Button","onClick":[{"target":"tm","component":"TimeManager","operation":"StartSlowMotionTime"}]}]}]}
    ]})"))
        << (t.errors.empty() ? "" : t.errors.back());
    const eng::Vec2 onButton{540, 960};
    auto& time = t.world.time();
    t.steps(2); // whole steps: nothing owed to the accumulator
    t.world.input().queueDown(onButton);
    t.steps(1);
    const double clickFrameStart = time.time;
    const auto stepsBefore = time.fixedStepCount;

    constexpr float kRealFrame = 1.0f / 60.0f; // 1/300 s of game time while slow
    t.world.input().queueUp();
    t.world.frame(kRealFrame);
    ASSERT_FLOAT_EQ(time.timeScale, 0.2f) << "the click did not run";
    EXPECT_NEAR(time.time - clickFrameStart, kRealFrame * 0.2, 1e-9) << "the click frame ran at the old scale";
    int slowFrames = 1;
    while (time.timeScale != 1.0f && slowFrames < 100) {
        t.world.frame(kRealFrame);
        ++slowFrames;
    }
    // 0.1 s of game time from the click frame's start is 30 frames of 1/300 s, 25 steps of 0.004 s.
    EXPECT_EQ(slowFrames, 30);
    EXPECT_EQ(time.fixedStepCount - stepsBefore, 25u);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
}

// The stop of a slow motion dies with its scene. The TimeManager of the scene loaded meanwhile
// saves the settings from before the slow motion, not the slowed ones, and ends it; saving the
// slowed ones shortened the step further with every such reload.
TEST(TimeManager, LevelLoadedWhileSlowSavesAndRestoresTheNormalSettings) {
    TestWorld t;
    auto& time = t.world.time();
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(t.load(sceneWith(0.3f)));
        t.frames(1, 0.02f);
        TimeManager* tm = TimeManager::Instance.get();
        ASSERT_NE(tm, nullptr);
        EXPECT_FLOAT_EQ(tm->startTimeScale, 1.0f);
        EXPECT_FLOAT_EQ(tm->startFixedDeltTİme, 0.02f);
        EXPECT_FLOAT_EQ(time.timeScale, 1.0f);
        EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
        tm->StartSlowMotion(0.1f);
        t.frames(3, 0.02f);
        ASSERT_FLOAT_EQ(time.fixedDeltaTime, 0.006f) << "still slow when the next load comes";
    }
    t.frames(30, 0.02f); // the last one's own stop
    EXPECT_FLOAT_EQ(time.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
}

} // namespace
