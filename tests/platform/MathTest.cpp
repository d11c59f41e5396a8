// The game's space and its math: clamped interpolation, move-toward, look rotations with world
// up, and Euler angles applied z, then x, then y (left-handed, +z forward).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Math.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;
constexpr float kTolerance = 1e-5f; // this file's default

using eng::Quat;
using eng::Vec3;

// Same rotation (q and -q are one rotation).
void expectSameRotation(const Quat& a, const Quat& b, float tol = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between the two
    // rotations, so it is 1 or -1 when they agree, and fabs merges the two signs. The cosine is
    // flat near 1: a tolerance of 1e-5 still admits about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, tol);
}

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -30 stays -30 and needs the
// added turn to become 330, while 720 gives 0.
float wrap360(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

TEST(Math, LerpClampsItsFactor) {
    // Exact comparison works here because the ends must come back untouched and 2.5 has an exact
    // float value.
    EXPECT_EQ(eng::lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(eng::lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_EQ(eng::lerp(0.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(eng::lerp(Vec3(0.0f), Vec3(2.0f, 4.0f, 8.0f), 2.0f), Vec3(2.0f, 4.0f, 8.0f));
    EXPECT_EQ(eng::lerp(Vec3(0.0f), Vec3(2.0f, 4.0f, 8.0f), 0.5f), Vec3(1.0f, 2.0f, 4.0f));
    EXPECT_EQ(eng::clamp01(-0.5f), 0.0f);
    EXPECT_EQ(eng::clamp01(1.5f), 1.0f);
}

TEST(Math, SlerpClampsAndTakesTheShortArc) {
    Quat id(1.0f, 0.0f, 0.0f, 0.0f);
    Quat yaw90 = eng::fromEuler({0.0f, 90.0f, 0.0f});
    // Without the clamp a factor of 2 would run on to a yaw of 180, and -1 would turn back to -90.
    expectSameRotation(eng::slerp(id, yaw90, 2.0f), yaw90);
    expectSameRotation(eng::slerp(id, yaw90, -1.0f), id);
    expectSameRotation(eng::slerp(id, yaw90, 0.5f), eng::fromEuler({0.0f, 45.0f, 0.0f}));
    // -yaw90 is the same turn written the long way round; halfway is still 45 degrees.
    expectSameRotation(eng::slerp(id, -yaw90, 0.5f), eng::fromEuler({0.0f, 45.0f, 0.0f}));
}

TEST(Math, MoveTowardsStepsAtMostTheDistanceAndLandsOnTheTarget) {
    EXPECT_EQ(eng::moveTowards(Vec3(0.0f), Vec3(10.0f, 0.0f, 0.0f), 3.0f), Vec3(3.0f, 0.0f, 0.0f));
    // The target is 5 away and the step is 10, so the result must be the target itself, with no
    // overshoot and no rounding.
    EXPECT_EQ(eng::moveTowards(Vec3(0.0f), Vec3(3.0f, 4.0f, 0.0f), 10.0f), Vec3(3.0f, 4.0f, 0.0f));
    // With no distance left there is no direction to step in; dividing by the length would give
    // NaN, which compares unequal to everything.
    EXPECT_EQ(eng::moveTowards(Vec3(1.0f), Vec3(1.0f), 0.5f), Vec3(1.0f));
    // A step of 2.5 along a distance of 5 covers half of the way.
    expectVec(eng::moveTowards(Vec3(0.0f), Vec3(3.0f, 4.0f, 0.0f), 2.5f), Vec3(1.5f, 2.0f, 0.0f), kTolerance);
    EXPECT_EQ(eng::moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(eng::moveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // 0.9 plus the full step would be 1.15, so the step is cut short at the target.
    EXPECT_EQ(eng::moveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(Math, NormalizeOrZeroGivesZeroForAZeroVector) {
    // A plain normalize would divide by a zero length and yield NaN.
    EXPECT_EQ(eng::normalizeOrZero(Vec3(0.0f)), Vec3(0.0f));
    expectVec(eng::normalizeOrZero(Vec3(0.0f, 3.0f, 4.0f)), Vec3(0.0f, 0.6f, 0.8f), kTolerance);
}

TEST(Math, SpaceIsLeftHandedWithPositiveAnglesTurningAsTheGameExpects) {
    // Yaw +90 turns forward to the right; pitch +90 looks down; roll +90 lifts the right side.
    expectVec(eng::fromEuler({0.0f, 90.0f, 0.0f}) * eng::kForward, {1.0f, 0.0f, 0.0f}, kTolerance);
    expectVec(eng::fromEuler({90.0f, 0.0f, 0.0f}) * eng::kForward, {0.0f, -1.0f, 0.0f}, kTolerance);
    expectVec(eng::fromEuler({0.0f, 0.0f, 90.0f}) * eng::kRight, {0.0f, 1.0f, 0.0f}, kTolerance);
}

TEST(Math, EulerAnglesApplyZThenXThenY) {
    // z first lifts right to up, x then tips up to forward; in x-then-z order right would end up.
    expectVec(eng::fromEuler({90.0f, 0.0f, 90.0f}) * eng::kRight, {0.0f, 0.0f, 1.0f}, kTolerance);
    // y last: after pitching down, the yaw turns about the world's up, not the tipped one.
    expectVec(eng::fromEuler({45.0f, 90.0f, 0.0f}) * eng::kForward, {std::sqrt(0.5f), -std::sqrt(0.5f), 0.0f},
              kTolerance);
}

TEST(Math, EulerAnglesRoundTrip) {
    // Pitches stay strictly between -90 and 90, so that the angles themselves can be compared. A
    // steeper pitch has a second spelling in that range: (100, 0, 0) is the same rotation as (80,
    // 180, 180).
    const Vec3 cases[] = {{0, 0, 0},        {10, 20, 30}, {-30, 200, -45}, {45, -90, 180}, {89, 10, 20},
                          {-89.5f, 359, 1}, {0, 180, 0},  {30, 0, 270},    {1e-3f, 0, 0},  {60, 720, -720}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Quat q = eng::fromEuler(e);
        Vec3 back = eng::toEuler(q);
        for (int i = 0; i < 3; ++i) {
            // Returned angles lie in [0, 360), so an input of -30 is expected back as 330.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            float diff = std::fabs(wrap360(back[i]) - wrap360(e[i]));
            // Measures the difference round the circle: 359.9999 against 0 is 0.0001 apart, not
            // 359.9999.
            EXPECT_LT(std::min(diff, 360.0f - diff), 1e-3f) << "axis " << i;
        }
        expectSameRotation(eng::fromEuler(back), q);
    }
}

TEST(Math, EulerAnglesAtStraightUpOrDownStillGiveTheSameRotation) {
    // At a pitch of 90 or -90, yaw and roll turn about the same axis, so the angles are not
    // unique: (90, 30, 0) equals (90, 0, -30). Only the rotations are compared, with a looser
    // tolerance, and 89.999 covers the approach to that point.
    for (Vec3 e : {Vec3(90, 30, 0), Vec3(-90, 30, 40), Vec3(90, 0, 75), Vec3(89.999f, 10, 5)}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Quat q = eng::fromEuler(e);
        expectSameRotation(eng::fromEuler(eng::toEuler(q)), q, 1e-4f);
    }
}

TEST(Math, LookRotationPointsForwardWithRightKeptLevel) {
    Quat yaw = eng::lookRotation({1.0f, 0.0f, 0.0f});
    // These values are degrees, hence a wider tolerance than for unit vectors.
    expectVec(eng::toEuler(yaw), {0.0f, 90.0f, 0.0f}, 1e-3f);
    expectVec(yaw * eng::kRight, {0.0f, 0.0f, -1.0f}, kTolerance);
    // The direction need not have unit length.
    expectSameRotation(eng::lookRotation({0.0f, 0.0f, 5.0f}), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    expectSameRotation(eng::lookRotation({0.0f, 0.0f, -1.0f}), eng::fromEuler({0.0f, 180.0f, 0.0f}));

    for (Vec3 dir : {Vec3(1, 1, 0), Vec3(-2, -1, 3), Vec3(0.3f, 0.0f, -1.0f), Vec3(0, -0.5f, 2)}) {
        SCOPED_TRACE(testing::Message() << dir.x << " " << dir.y << " " << dir.z);
        Quat q = eng::lookRotation(dir);
        // A matching forward still leaves the roll free. A level right vector narrows that to two
        // orientations, one of them upside down, and the sign of the up vector settles which.
        expectVec(q * eng::kForward, glm::normalize(dir), kTolerance);
        EXPECT_NEAR((q * eng::kRight).y, 0.0f, 1e-5f); // no roll
        EXPECT_GT((q * eng::kUp).y, 0.0f);             // never upside down
    }
}

TEST(Math, LookRotationStraightUpOrDownIsAPurePitch) {
    // Here the direction is parallel to world up, so their cross product is zero and cannot supply
    // a right vector. Right is expected to stay on +x, meaning no yaw and no roll.
    Quat up = eng::lookRotation({0.0f, 2.0f, 0.0f});
    Quat down = eng::lookRotation({0.0f, -1.0f, 0.0f});
    expectVec(up * eng::kForward, {0.0f, 1.0f, 0.0f}, kTolerance);
    expectVec(up * eng::kRight, {1.0f, 0.0f, 0.0f}, kTolerance);
    expectVec(down * eng::kForward, {0.0f, -1.0f, 0.0f}, kTolerance);
    expectVec(down * eng::kRight, {1.0f, 0.0f, 0.0f}, kTolerance);
    // A zero direction gives the identity, not NaN.
    expectSameRotation(eng::lookRotation(Vec3(0.0f)), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Math, LookRotationHonoursAnotherUp) {
    // Looking along +z with +x as up amounts to a roll of -90.
    Quat q = eng::lookRotation({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f});
    expectVec(q * eng::kForward, {0.0f, 0.0f, 1.0f}, kTolerance);
    expectVec(q * eng::kUp, {1.0f, 0.0f, 0.0f}, kTolerance);
}

} // namespace
