// Pause stops game time apart from the time scale: slow motion's own stop, a TimeManager
// starting and a panel's "time scale to 1" neither end a pause nor are broken by one.
#include <gtest/gtest.h>

#include "platform/Time.hpp"
#include "player/TimeManager.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr float kRealStep = 0.02f;

struct PausedSlowMotion : testing_support::TestWorld {
    TimeManager* tm = nullptr;
    PausedSlowMotion() {
        EXPECT_TRUE(
            load(R"({"objects":[{"name":"Time","components":[{"class":"TimeManager","slowMotionTimeScale":0.2}]}]})"));
        frames(1, kRealStep);
        tm = TimeManager::Instance.get();
    }
};

TEST(Pause, StopsStepsTimedCallsAndGameTimeWhileTheScaleKeepsItsValue) {
    PausedSlowMotion t;
    ASSERT_NE(t.tm, nullptr);
    t.tm->StartSlowMotion(0.1f); // ends after 0.1 s of game time: 25 frames at 0.2
    t.frames(10, kRealStep);
    t.world.setPaused(true);
    const auto steps = t.world.time().fixedStepCount;
    const double gameTime = t.world.time().time;
    t.frames(500, kRealStep); // ten real seconds
    EXPECT_EQ(t.world.time().fixedStepCount, steps);
    EXPECT_EQ(t.world.time().time, gameTime);
    EXPECT_EQ(t.world.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(t.world.time().timeScale, 0.2f) << "slow motion's stop waits in game time";

    t.world.setPaused(false);
    t.frames(14, kRealStep);
    EXPECT_FLOAT_EQ(t.world.time().timeScale, 0.2f);
    t.frames(3, kRealStep);
    EXPECT_FLOAT_EQ(t.world.time().timeScale, 1.0f) << "the rest of the slow motion ran after the pause";
}

TEST(Pause, OnlyUnpausingEndsIt) {
    PausedSlowMotion t;
    t.world.setPaused(true);
    t.tm->StartSlowMotion(0.1f);  // a hit's slow motion
    t.world.time().timeScale = 1; // a panel's "time scale to 1"
    t.frames(5, kRealStep);
    EXPECT_TRUE(t.world.paused());
    EXPECT_EQ(t.world.time().deltaTime, 0.0f);
}

} // namespace
