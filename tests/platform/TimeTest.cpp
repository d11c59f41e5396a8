// Game time: time scale, the fixed-step accumulator, the maximum frame delta, timed calls and
// routine waits in scaled time, and the "reached, not passed" boundary rule.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/EngineProbes.hpp"
#include "support/TestWorld.hpp"

namespace {

using probes::Probe;
using Lines = std::vector<std::string>;

// Checks how the world turns real frame lengths into game time, fixed steps, timed calls and
// routine waits. Tests change the time settings, drive frames through the test world and then read
// a step counter, the values seen in the probe's callbacks or the lines it logged. The probe stays
// null until loadProbe has run, so a test that uses it calls that first. Settings and owed time
// belong to the world and carry over between cases that share it; tests that need a clean clock
// for each case build a local world instead.
struct WorldTime : ::testing::Test {
    testing_support::TestWorld tw;
    Probe* probe = nullptr;
    int stepsThisFrame = 0;

    WorldTime() { probes::addProbes(tw.world); }
    // One quiet, started probe "A" that counts its fixed steps; game time still 0.
    void loadProbe() {
        // Step and frame logging are off, so the log holds only what timed calls and routines say.
        ASSERT_TRUE(tw.load(
            R"({"objects": [{"name": "A", "components": [{"class": "Probe", "logFrames": false, "logSteps": false}]}]})"));
        probe = tw.find("A")->getComponent<Probe>();
        // The counter only grows here. Tests that count the steps of a single frame set it to zero
        // themselves.
        probe->onStep = [this](Probe&) { ++stepsThisFrame; };
        tw.frames(1, 0.0f); // start, without moving game time
        tw.world.log().clearLines();
    }
    eng::Time& time() { return tw.world.time(); }
    // Returns the number of the frame, counted from 1, in which the line first shows up, or -1
    // when limit frames pass without it.
    int framesUntilLogged(const std::string& line, float realDelta, int limit) {
        for (int f = 1; f <= limit; ++f) {
            tw.frames(1, realDelta);
            if (tw.logged(line)) return f;
        }
        return -1;
    }
};

// The coroutine keeps a reference to the probe across the wait, so the probe must still exist when
// it resumes.
eng::Routine waitThenSay(Probe& p, float seconds) {
    co_await eng::waitSeconds(seconds);
    p.say("waited");
}

TEST_F(WorldTime, DefaultsAreAFiftiethStepFullSpeedAndAThirdOfASecondCap) {
    EXPECT_EQ(time().fixedDeltaTime, 0.02f);
    EXPECT_EQ(time().timeScale, 1.0f);
    EXPECT_EQ(time().maximumDeltaTime, 1.0f / 3.0f);
}

TEST_F(WorldTime, TimedCallAtOneSecondWithHalfTimeScaleRunsAfterTwoRealSeconds) {
    loadProbe();
    time().timeScale = 0.5f;
    probe->invoke("Ping", 1.0f);
    // Each frame adds 1/60 * 0.5 = 1/120 s of game time, so frame 120 is the first to reach 1 s.
    // The limit of 300 leaves room to report a late call by its real frame number.
    EXPECT_EQ(framesUntilLogged("A Ping", 1.0f / 60.0f, 300), 120);
}

TEST_F(WorldTime, RoutineWaitCountsScaledSeconds) {
    loadProbe();
    time().timeScale = 0.5f;
    probe->startRoutine(waitThenSay(*probe, 1.0f));
    EXPECT_EQ(framesUntilLogged("A waited", 1.0f / 60.0f, 300), 120);
}

TEST_F(WorldTime, TimeScaleZeroRunsNoFixedStepsAndStopsGameTime) {
    loadProbe();
    time().timeScale = 0.0f;
    // Both waits are pending while time stands still, so 120 silent frames show that neither
    // counts real time.
    probe->invoke("Ping", 0.1f);
    probe->startRoutine(waitThenSay(*probe, 0.1f));
    // Starts at -1 so that the 0 expected later can only come from the callback.
    float frameDelta = -1.0f;
    int frames = 0;
    probe->onFrame = [&](Probe& p) {
        frameDelta = p.time().deltaTime;
        ++frames;
    };
    tw.frames(120);
    EXPECT_EQ(stepsThisFrame, 0);
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(frameDelta, 0.0f);
    EXPECT_TRUE(tw.lines().empty());

    time().timeScale = 1.0f;
    tw.frames(12);
    EXPECT_GT(stepsThisFrame, 0);
    // The waits were held, not lost: they finish once time moves again, the timed call ahead of
    // the routine.
    EXPECT_EQ(tw.lines(), (Lines{"A Ping", "A waited"}));
}

// The expected rate is scale / step: 0.2 / 0.004 = 50, 0.5 / 0.02 = 25 and 1 / 0.01 = 100 steps
// per real second.
struct StepRate {
    float step, scale, realDelta;
    int stepsPerRealSecond;
};

TEST_F(WorldTime, FixedStepsKeepTheirRateInRealTime) {
    const StepRate cases[] = {
        {0.004f, 0.2f, 1.0f / 60.0f, 50}, // slow motion with a matching step
        {0.02f, 1.0f, 1.0f / 60.0f, 50},  {0.02f, 1.0f, 1.0f / 30.0f, 50},
        {0.02f, 0.5f, 1.0f / 60.0f, 25},  {0.01f, 1.0f, 0.05f, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " scale " << c.scale << " dt " << c.realDelta);
        // A new world for each case starts with no time owed from the case before.
        testing_support::TestWorld world;
        probes::addProbes(world.world);
        ASSERT_TRUE(world.load(
            R"({"objects": [{"name": "A", "components": [{"class": "Probe", "logFrames": false, "logSteps": false}]}]})"));
        int steps = 0;
        world.find("A")->getComponent<Probe>()->onStep = [&](Probe&) { ++steps; };
        world.world.time().fixedDeltaTime = c.step;
        world.world.time().timeScale = c.scale;
        // The float quotient may fall just below the whole number, and a bare cast would then lose
        // a frame, so it is rounded first.
        int framesPerSecond = static_cast<int>(std::lround(1.0f / c.realDelta));
        for (int second = 1; second <= 5; ++second) {
            world.frames(framesPerSecond, c.realDelta);
            // The count runs on over all five seconds, so a small drift has time to show as a
            // missing or extra step.
            EXPECT_EQ(steps, c.stepsPerRealSecond * second) << "after " << second << " s";
        }
    }
}

TEST_F(WorldTime, FrameWhoseScaledDeltaEqualsTheStepRunsExactlyOneStep) {
    loadProbe();
    // Most of these values have no exact float form, so a real delta of step / scale need not
    // scale back to exactly the step.
    const std::pair<float, float> cases[] = {{0.02f, 1.0f}, {0.004f, 0.2f}, {0.1f / 3.0f, 0.5f}, {0.015f, 0.75f}};
    for (auto [step, scale] : cases) {
        SCOPED_TRACE(testing::Message() << "step " << step << " scale " << scale);
        time().fixedDeltaTime = step;
        time().timeScale = scale;
        for (int f = 0; f < 200; ++f) {
            stepsThisFrame = 0;
            tw.steps(1);
            // Checked frame by frame, because a step held back by rounding could be made up in a
            // later frame and leave the total right.
            ASSERT_EQ(stepsThisFrame, 1) << "frame " << f;
        }
    }
}

TEST_F(WorldTime, DeltaTimeReadsTheFixedStepDuringFixedSteps) {
    loadProbe();
    time().timeScale = 0.5f;
    float inStep = 0.0f, inFrame = 0.0f;
    // Each flag starts as the opposite of what is expected, so a callback that never ran fails the
    // test.
    bool flaggedInStep = false, flaggedInFrame = true;
    probe->onStep = [&](Probe& p) {
        inStep = p.time().deltaTime;
        flaggedInStep = p.time().inFixedStep;
    };
    probe->onFrame = [&](Probe& p) {
        inFrame = p.time().deltaTime;
        flaggedInFrame = p.time().inFixedStep;
    };
    // 0.05 s at half speed is 0.025 s of game time, enough for one step of 0.02 s. The step reads
    // 0.02 as its delta and the frame 0.025.
    tw.frames(1, 0.05f);
    EXPECT_EQ(inStep, 0.02f);
    EXPECT_FLOAT_EQ(inFrame, 0.025f);
    EXPECT_TRUE(flaggedInStep);
    EXPECT_FALSE(flaggedInFrame);
}

TEST_F(WorldTime, LongFramesAreCutToAThirdOfASecond) {
    loadProbe();
    tw.frames(1, 2.0f);
    EXPECT_EQ(time().unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_EQ(time().deltaTime, 1.0f / 3.0f);
    EXPECT_EQ(stepsThisFrame, 16); // 0.333 s of 0.02 s steps
    time().timeScale = 0.5f;
    tw.frames(1, 2.0f);
    // The cut comes before the scale: 2 s becomes 1/3 s, and half of that is 1/6 s. Scaling first
    // would give 1 s, cut to 1/3 s.
    EXPECT_FLOAT_EQ(time().deltaTime, 1.0f / 6.0f);
}

TEST_F(WorldTime, FixedStepsPerFrameAreCappedFarAboveAnyLegalFrame) {
    loadProbe();
    struct Case {
        const char* what;
        float timeScale, step, owed; // owed: game time carried into the long frame
        int steps;
    };
    // The owed time adds one step to the 16 that a third of a second gives: (0.019 + 0.3333) /
    // 0.02 is about 17.6, so 17 run. The second case has the same ratio, with 0.01 / 3 s of game
    // time in the long frame.
    const Case cases[] = {
        {"a 1/3 s frame after a frame that owed almost a step", 1.0f, 0.02f, 0.019f, 17},
        {"the same in the slowest slow motion", 0.01f, 0.0002f, 0.00019f, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        time().timeScale = c.timeScale;
        time().fixedDeltaTime = c.step;
        tw.frames(1, c.step / c.timeScale); // settle the accumulator at zero owed
        // Less than one step, so nothing runs and the time is carried. Dividing by the scale gives
        // the real delta that yields this much game time.
        tw.frames(1, c.owed / c.timeScale);
        stepsThisFrame = 0;
        tw.frames(1, 1.0f / 3.0f);
        EXPECT_EQ(stepsThisFrame, c.steps);
    }
    // A step shrunk to 2e-11 s while 0.019 s were owed would run about 1e9 steps in one frame.
    time().timeScale = 1.0f;
    time().fixedDeltaTime = 0.02f;
    tw.frames(1, 0.02f);
    tw.frames(1, 0.019f);
    time().fixedDeltaTime = 2e-11f;
    stepsThisFrame = 0;
    // The frame itself adds no time, so the steps it runs come from the owed 0.019 s alone.
    tw.frames(1, 0.0f);
    EXPECT_EQ(stepsThisFrame, 128);
    stepsThisFrame = 0;
    tw.frames(1, 0.0f);
    EXPECT_EQ(stepsThisFrame, 0) << "the rest was dropped, not carried";
}

TEST_F(WorldTime, PendingCallsRunInOrderOfDueTimeThenOfSchedulingAndNoneCancelsAnother) {
    loadProbe();
    probe->invoke("Pong", 0.1f);
    probe->invoke("Ping", 0.1f);
    probe->invoke("Ping", 0.05f);
    probe->invoke("Pong", 0.05f);
    probe->invoke("Ping", 0.1f);
    // One frame passes both due times. The 0.05 s pair runs first, Ping then Pong as scheduled,
    // followed by the 0.1 s calls in their order: Pong, Ping, Ping.
    tw.frames(1, 0.25f);
    EXPECT_EQ(tw.lines(), (Lines{"A Ping", "A Pong", "A Pong", "A Ping", "A Ping"}));
    EXPECT_EQ(tw.world.pendingTimedCalls(), 0u);
}

TEST_F(WorldTime, DueTimesAreReachedNotPassed) {
    loadProbe();
    probe->invoke("Ping", 0.5f);
    probe->startRoutine(waitThenSay(*probe, 0.5f));
    // 0.25 and 0.5 are exact in binary, so two frames land on the due time itself and only the
    // boundary rule decides.
    tw.frames(1, 0.25f);
    EXPECT_TRUE(tw.lines().empty());
    tw.frames(1, 0.25f);
    EXPECT_EQ(tw.lines(), (Lines{"A Ping", "A waited"}));
}

TEST_F(WorldTime, LongTimerLandsOnItsFrameWhateverTheFrameLength) {
    // Sums of float frame times drift from the exact value; the timer must not slip a frame.
    const std::pair<float, int> cases[] = {
        {0.02f, 500}, {1.0f / 60.0f, 600}, {1.0f / 30.0f, 300}, {0.1f, 100}, {0.25f, 40}};
    for (auto [delta, frames] : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << delta);
        testing_support::TestWorld world;
        probes::addProbes(world.world);
        ASSERT_TRUE(world.load(
            R"({"objects": [{"name": "A", "components": [{"class": "Probe", "logFrames": false, "logSteps": false}]}]})"));
        world.find("A")->getComponent<Probe>()->invoke("Ping", 10.0f);
        // One frame short of 10 s the call must still be waiting, and the next frame must run it,
        // so both an early and a late timer fail.
        world.frames(frames - 1, delta);
        EXPECT_FALSE(world.logged("A Ping"));
        world.frames(1, delta);
        EXPECT_TRUE(world.logged("A Ping"));
    }
}

TEST_F(WorldTime, ZeroDelayCallFromAFrameCallbackRunsLaterInThatFrame) {
    loadProbe();
    int frames = 0;
    probe->onFrame = [&](Probe& p) {
        if (frames++ == 0)
            p.invoke("Pong", 0.0f);
        else
            p.say("next frame");
    };
    tw.frames(2);
    // A call that slipped into the second frame would log after "next frame", since frame
    // callbacks run ahead of timed calls.
    EXPECT_EQ(tw.lines(), (Lines{"A Pong", "A next frame"}));
}

TEST_F(WorldTime, TimeSettingsSurviveSceneLoads) {
    tw.setBuildScenes({R"({"objects": [{"name": "One"}]})", R"({"objects": [{"name": "Two"}]})"});
    ASSERT_TRUE(tw.loadBuildIndex(0));
    // Both values differ from the defaults of 1 and 0.02, so a reset during the load would show.
    time().timeScale = 0.3f;
    time().fixedDeltaTime = 0.01f;
    ASSERT_TRUE(tw.world.loadScene(1));
    tw.frames(2);
    ASSERT_NE(tw.find("Two"), nullptr);
    EXPECT_EQ(time().timeScale, 0.3f);
    EXPECT_EQ(time().fixedDeltaTime, 0.01f);
}

} // namespace
