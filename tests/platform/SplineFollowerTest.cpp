// Spline follower: moves by follow speed times scaled frame time, faces along the track,
// stops at the end, and sits on the track before it moves.
#include "platform/SplineFollower.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;
constexpr float kTolerance = 1e-3f; // this file's default

using eng::Vec3;
using testing_support::TestWorld;

// A straight track of length 20 along +x. The runner's own position lies off the track, so landing
// on it can only come from the follower, which begins at distance 2.
constexpr const char* kTrack = R"({"objects":[
    {"name":"Track","components":[{"class":"Spline","points":[
        {"position":[0,0,0]},{"position":[10,0,0]},{"position":[20,0,0]}]}]},
    {"name":"Runner","position":[5,5,5],"components":[
        {"class":"SplineFollower","spline":"Track","followSpeed":4,"distance":2}]}]})";

struct TrackRun {
    TestWorld tw;
    eng::SplineFollower* follower = nullptr;
    eng::Transform* runner = nullptr;
    TrackRun() {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(tw.load(kTrack)) << (tw.errors.empty() ? "" : tw.errors.back());
        runner = &tw.find("Runner")->transform();
        follower = tw.find("Runner")->getComponent<eng::SplineFollower>();
    }
};

TEST(SplineFollower, MovesByFollowSpeedInScaledTimeFacingAlongTheTrack) {
    TrackRun r;
    r.tw.frames(5, 0.1f);
    EXPECT_NEAR(r.follower->distance, 2.0f + 4.0f * 0.5f, 1e-4f);
    expectVec(r.runner->position(), {4, 0, 0}, kTolerance);
    expectVec(r.runner->forward(), {1, 0, 0}, 1e-4f);
    expectVec(r.runner->up(), {0, 1, 0}, 1e-4f);

    r.tw.world.time().timeScale = 0.5f;
    r.follower->followSpeed = 10.0f;
    r.tw.frames(2, 0.1f);
    // Two frames of 0.1 s at half time scale are 0.1 scaled seconds, so speed 10 adds 1 and the
    // distance goes from 4 to 5.
    EXPECT_NEAR(r.follower->distance, 4.0f + 10.0f * 0.1f, 1e-4f);
}

TEST(SplineFollower, StopsAtTheEndAndAtTheStart) {
    TrackRun r;
    r.follower->followSpeed = 100.0f;
    r.tw.frames(3, 0.1f);
    // Three frames would add 30 to the starting 2, well past the track's 20. The distance is
    // clamped to the length itself, so an exact comparison holds.
    EXPECT_EQ(r.follower->distance, r.follower->spline->length());
    EXPECT_TRUE(r.follower->atEnd());
    expectVec(r.runner->position(), {20, 0, 0}, kTolerance);
    r.follower->followSpeed = -100.0f;
    r.tw.frames(3, 0.1f);
    EXPECT_EQ(r.follower->distance, 0.0f);
    expectVec(r.runner->position(), {0, 0, 0}, kTolerance);
    expectVec(r.runner->forward(), {-1, 0, 0}, 1e-4f); // faces the way it travels
}

// Speed and time scale are both zero, so the distance stays 2, yet one frame still places the
// runner there.
TEST(SplineFollower, SitsOnTheTrackBeforeItMoves) {
    TrackRun r;
    r.follower->followSpeed = 0.0f;
    r.tw.world.time().timeScale = 0.0f;
    r.tw.frames(1, 0.1f);
    expectVec(r.runner->position(), {2, 0, 0}, kTolerance);
}

TEST(SplineFollower, WithoutFacingOrSplineItLeavesWhatItShould) {
    TrackRun r;
    r.follower->faceDirection = false;
    // Facing along this track would take a turn of 90 degrees about y, so a turn of 30 would
    // visibly change if the follower wrote the rotation.
    r.runner->setRotation(eng::fromEuler({0, 30, 0}));
    eng::Quat turned = r.runner->rotation();
    r.tw.frames(2, 0.1f);
    EXPECT_NEAR(glm::dot(r.runner->rotation(), turned), 1.0f, 1e-5f);

    r.follower->spline = nullptr;
    Vec3 at = r.runner->position();
    r.tw.frames(2, 0.1f);
    EXPECT_EQ(r.runner->position(), at);

    // The spline is put back so that being disabled is the only thing that can hold the distance
    // still.
    r.follower->spline = r.tw.find("Track")->getComponent<eng::Spline>()->ref<eng::Spline>();
    r.follower->setEnabled(false);
    float d = r.follower->distance;
    r.tw.frames(2, 0.1f);
    EXPECT_EQ(r.follower->distance, d);
}

} // namespace
