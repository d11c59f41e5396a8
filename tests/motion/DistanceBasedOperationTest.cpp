// DistanceBasedOperation: the percentage ramp, axis choice, cap, delayed catch-up, lock and
// glide, and the start-time minimum and span.
#include <gtest/gtest.h>

#include "motion/DistanceBasedOperation.hpp"
#include "motion/MotionScene.hpp"
#include "support/TestWorld.hpp"

using namespace motion_test;
using eng::Vec3;
using testing_support::TestWorld;

namespace {

// Objects a and b (and an end marker e) and the gauge on "gauge" with these fields.
struct Gauge {
    // Owns the world that `op` points into, so the pointer is good for as long as the Gauge lives.
    TestWorld tw;
    DistanceBasedOperation* op = nullptr;

    // With the default arguments a sits at the origin and only z counts, so b's z is the measured
    // distance for values of zero and above.
    explicit Gauge(const Vec3& b, json fields = {{"takeDistanceZ", true}}, const Vec3& a = Vec3(0.0f),
                   const Vec3& e = Vec3(0.0f)) {
        // A key that is present with a null value counts as contained, so a test can leave an
        // object unset by passing null.
        if (!fields.contains("objectA")) fields["objectA"] = "a";
        if (!fields.contains("objectB")) fields["objectB"] = "b";
        json objs =
            json::array({object("a", a), object("b", b), object("e", e),
                         object("gauge", {}, json::array({component("DistanceBasedOperation", std::move(fields))}))});
        EXPECT_TRUE(tw.load(scene(objs))) << (tw.errors.empty() ? "" : tw.errors.front());
        op = tw.at("gauge")->getComponent<DistanceBasedOperation>();
    }
    void moveB(const Vec3& p) { tw.at("b")->transform().setPosition(p); }
};

} // namespace

// The defaults are a minimum of 50 and a span of 60, so percent = (distance - 50) / 60 * 100, held
// within 0 and 100. Distance 56 gives 10, 110 gives 100, and 30 would be negative and reads 0.
TEST(DistanceBasedOperation, PercentageRampsOverTheSpanAtTheDefaults) {
    struct Case {
        float distance;
        float percent;
    };
    const Case cases[] = {{50, 0}, {80, 50}, {110, 100}, {200, 100}, {30, 0}, {56, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Gauge g({0, 0, c.distance});
        g.tw.steps(1);
        EXPECT_NEAR(g.op->currentPercentage(), c.percent, 1e-4f);
        EXPECT_EQ(g.op->currentDistance, c.distance);
    }
}

TEST(DistanceBasedOperation, MeasuresOnTheChosenAxesOnly) {
    struct Case {
        const char* name;
        json fields;
        Vec3 a, b;
        float distance;
    };
    // With x and z the distance is sqrt(9 + 16) = 5 and the 9 on y is left out. The forward
    // distance is signed, 9 - 2 = 7, and b behind a gives -6, which reads 0. In that last case the
    // z axis is also chosen and would give 6, so the forward mode takes precedence.
    const Case cases[] = {
        {"no axis", json::object(), {0, 0, 0}, {3, 0, 4}, 0},
        {"z only", {{"takeDistanceZ", true}}, {0, 0, 0}, {3, 0, 4}, 4},
        {"x and z", {{"takeDistanceX", true}, {"takeDistanceZ", true}}, {0, 0, 0}, {3, 9, 4}, 5},
        {"forward distance", {{"thisGameOnly", true}}, {0, 0, 2}, {5, 5, 9}, 7},
        {"forward distance, b behind", {{"thisGameOnly", true}, {"takeDistanceZ", true}}, {0, 0, 10}, {0, 0, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gauge g(c.b, c.fields, c.a);
        g.tw.steps(1);
        EXPECT_NEAR(g.op->currentDistance, c.distance, 1e-5f);
        // Each distance here is below the default minimum of 50, so the percentage stays at 0.
        EXPECT_EQ(g.op->currentPercentage(), 0.0f);
    }
}

// The cap applies before the ramp: 90 becomes 70, and (70 - 50) / 60 is one third. Without it the
// percentage would be 66.7.
TEST(DistanceBasedOperation, CapsTheDistance) {
    Gauge g({0, 0, 90}, {{"takeDistanceZ", true}, {"maxDistanceRegisterLimit", true}, {"maxDistance", 70}});
    g.tw.steps(1);
    EXPECT_EQ(g.op->currentDistance, 70.0f);
    EXPECT_NEAR(g.op->currentPercentage(), 100.0f / 3.0f, 1e-4f);
}

TEST(DistanceBasedOperation, DelayedPercentageCatchesUpPerStep) {
    // The current percentage is 100 from the first step; the delayed one starts at 0.
    struct Case {
        const char* name;
        bool lerp;
        float speed;
        float afterOne, afterTwo;
    };
    // Proportional catch-up at speed 1 covers a tenth of the remaining gap per step: 10, then 10 +
    // 9 = 19. Speed 25 must not overshoot 100. Constant catch-up adds the speed itself, so 60 is
    // followed by 100 and not 120.
    const Case cases[] = {
        {"proportional 1", true, 1, 10, 19},     {"proportional 10", true, 10, 100, 100},
        {"proportional 25", true, 25, 100, 100}, {"constant 1", false, 1, 1, 2},
        {"constant 60", false, 60, 60, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gauge g({0, 0, 200},
                {{"takeDistanceZ", true}, {"useLerpElseMoveTowards", c.lerp}, {"delayCatchSpeed", c.speed}});
        EXPECT_EQ(g.op->delayedPercentage(), 0.0f);
        g.tw.steps(1);
        EXPECT_EQ(g.op->currentPercentage(), 100.0f);
        EXPECT_NEAR(g.op->delayedPercentage(), c.afterOne, 1e-4f);
        g.tw.steps(1);
        EXPECT_NEAR(g.op->delayedPercentage(), c.afterTwo, 1e-4f);
    }
}

// The released distance moves by 0.1 per step from 80 towards 81.05. After nine steps it is 80.9,
// still 0.15 away, so the glide goes on; the tenth reaches 81.0 and ends it. The target lies off
// the 0.1 grid so that ending by tolerance differs from arriving.
TEST(DistanceBasedOperation, LockFreezesAndTheReleaseGlidesBack) {
    Gauge g({0, 0, 80}, {{"takeDistanceZ", true}, {"useTransitionAfterLock", true}, {"transitionSpeed", 5}});
    g.tw.steps(1);
    g.op->lockPercentage = true;
    g.moveB({0, 0, 81.05f});
    g.tw.steps(3);
    EXPECT_EQ(g.op->currentDistance, 80.0f);
    EXPECT_EQ(g.op->currentPercentage(), 50.0f);
    EXPECT_TRUE(g.op->lockStart);
    // Despite its name, this field holds the distance at the moment of locking, 80, while the
    // percentage is 50.
    EXPECT_EQ(g.op->lockedPercentage, 80.0f);

    g.op->lockPercentage = false;
    for (int step = 1; step <= 9; ++step) {
        g.tw.steps(1);
        SCOPED_TRACE(step);
        EXPECT_NEAR(g.op->currentDistance, 80.0f + 0.1f * static_cast<float>(step), 1e-4f);
        EXPECT_TRUE(g.op->transitionActive);
    }
    g.tw.steps(1); // 81.0 is within 0.1 of 81.05: the glide ends here
    EXPECT_NEAR(g.op->currentDistance, 81.0f, 1e-4f);
    EXPECT_FALSE(g.op->transitionActive);
    EXPECT_FALSE(g.op->lockStart);
    // With the glide over, this step takes the live distance again and closes the last 0.05.
    g.tw.steps(1);
    EXPECT_NEAR(g.op->currentDistance, 81.05f, 1e-4f);
}

TEST(DistanceBasedOperation, ReleaseWithoutGlideJumpsToTheLiveDistance) {
    Gauge g({0, 0, 80});
    g.tw.steps(1);
    g.op->lockPercentage = true;
    g.moveB({0, 0, 95});
    g.tw.steps(2);
    EXPECT_EQ(g.op->currentDistance, 80.0f);
    // Without the glide option the lock does not set lockStart, so there is nothing to return from
    // and the next free step reads 95 at once.
    EXPECT_FALSE(g.op->lockStart);
    g.op->lockPercentage = false;
    g.tw.steps(1);
    EXPECT_EQ(g.op->currentDistance, 95.0f);
}

// The minimum becomes the distance at the start, 12.5, and the span becomes 42.5 - 12.5 = 30. At
// 27.5 the percentage is then (27.5 - 12.5) / 30 = 50 %.
TEST(DistanceBasedOperation, StartTakesTheMinimumAndTheSpanFromTheScene) {
    Gauge g(
        {0, 0, 12.5f},
        {{"takeDistanceZ", true}, {"takeMinAuto", true}, {"findOperationDistance", true}, {"operationEndTarget", "e"}},
        Vec3(0.0f), Vec3(0, 0, 42.5f));
    g.tw.steps(1);
    EXPECT_EQ(g.op->minDistanceForEffect, 12.5f);
    EXPECT_EQ(g.op->effectHappenInDistance, 30.0f);
    const std::vector<std::string> expected{"minDistanceForEffect : 12.5", "currentDistance : 12.5"};
    // Compares the whole log, so both the order of the two lines and the absence of further ones
    // are checked.
    EXPECT_EQ(g.tw.lines(), expected);
    g.moveB({0, 0, 27.5f}); // half the span further
    g.tw.steps(1);
    EXPECT_NEAR(g.op->currentPercentage(), 50.0f, 1e-4f);
}

TEST(DistanceBasedOperation, LogsNothingWithoutTakeMinAuto) {
    Gauge g({0, 0, 12.5f});
    g.tw.steps(5);
    EXPECT_TRUE(g.tw.lines().empty());
    EXPECT_EQ(g.op->minDistanceForEffect, 50.0f);
}

// At the minimum the ramp would be 0 / 0, which must read 0 and not NaN. Just past it the same
// division has no finite result, and the percentage goes straight to 100.
TEST(DistanceBasedOperation, ZeroSpanAtTheMinimumReadsZero) {
    Gauge g({0, 0, 50}, {{"takeDistanceZ", true}, {"effectHappenInDistance", 0}});
    g.tw.steps(1);
    EXPECT_EQ(g.op->currentPercentage(), 0.0f);
    EXPECT_EQ(g.op->delayedPercentage(), 0.0f);
    g.moveB({0, 0, 50.5f});
    g.tw.steps(1);
    EXPECT_EQ(g.op->currentPercentage(), 100.0f);
}

// Object b still stands at 200 and would give 100 % if it were measured. With the reference null,
// neither the distance nor the automatic minimum is taken, so nothing is logged either.
TEST(DistanceBasedOperation, MissingObjectSkipsTheMeasurement) {
    Gauge g({0, 0, 200}, {{"takeDistanceZ", true}, {"objectB", nullptr}, {"takeMinAuto", true}});
    g.tw.steps(2);
    EXPECT_EQ(g.op->currentPercentage(), 0.0f);
    EXPECT_EQ(g.op->currentDistance, 0.0f);
    EXPECT_TRUE(g.tw.lines().empty());
}
