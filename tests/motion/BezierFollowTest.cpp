// BezierFollow: run timing in time and speed mode, route selection, special-order sequences,
// restarts, snapshots, local execution and the scene contract.
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "motion/BezierFollow.hpp"
#include "motion/MotionScene.hpp"
#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

using namespace motion_test;
using eng::Vec3;
using testing_support::TestWorld;

namespace {

using testing_support::expectVec;

// Evenly spaced control points on a line make the position linear in the curve parameter: x = 27t.
// The length is 27, chosen to divide evenly by the speed 2.7 used below.
const std::array<Vec3, 4> kStraight27{Vec3(0, 0, 0), Vec3(9, 0, 0), Vec3(18, 0, 0), Vec3(27, 0, 0)};
// The same even spacing over a length of 10, so x = 10t and the expected position can be written
// straight from the completion counter.
const std::array<Vec3, 4> kStraight10{Vec3(0, 0, 0), Vec3(10.0f / 3, 0, 0), Vec3(20.0f / 3, 0, 0), Vec3(10, 0, 0)};

// Routes r0, r1, ... on the given curves, shifted apart on y, and a follower object "cam".
json followerScene(const std::vector<std::array<Vec3, 4>>& curves, json followFields, json extra = json::array()) {
    // Curve i becomes route "r<i>", and its control points add their own index to that name: "r03"
    // is the last point of route r0. The follower starts at (50, 50, 50), far from the curves, so
    // an unmoved object is easy to tell from a moved one.
    json objs = json::array();
    for (size_t i = 0; i < curves.size(); ++i) {
        std::string name = "r" + std::to_string(i);
        append(objs, controlPoints(name, curves[i]));
        objs.push_back(routeObject(name));
    }
    append(objs, extra);
    objs.push_back(object("cam", {50, 50, 50}, json::array({component("BezierFollow", std::move(followFields))})));
    return objs;
}

// The names must match those built by `followerScene`: `routeIds(3)` gives r0, r1 and r2. Asking
// for more routes than there are curves would name objects that the scene lacks.
json routeIds(size_t n) {
    json ids = json::array();
    for (size_t i = 0; i < n; ++i) ids.push_back("r" + std::to_string(i));
    return ids;
}

BezierFollow& followerOf(TestWorld& tw) { return *tw.at("cam")->getComponent<BezierFollow>(); }

} // namespace

TEST(BezierFollow, DefaultRunCompletesInStep500) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(followerScene({kArch}, {{"test", true}, {"Routes", routeIds(1)}})))) << tw.errors.front();
    BezierFollow& follow = followerOf(tw);

    // A single step consumes the `test` flag, starts the run and already advances it. With the
    // default time of 10 s and steps of 0.02 s, that is 0.02 / 10 = 0.002 of the route.
    tw.steps(1);
    EXPECT_FALSE(follow.test);
    EXPECT_TRUE(follow.BezierMoveActive);
    EXPECT_NEAR(follow.RouteCompletionCounter, 0.002f, 1e-6f);
    // Time mode: the speed shows the measured length over the time.
    const double length = tw.at("r0")->getComponent<BezierRoute>()->TotalDistance;
    EXPECT_FLOAT_EQ(follow.ExecutionSpeed, static_cast<float>(length) / 10.0f);
    // Subject unset: the follower's own object moves, first to just past the start point.
    expectVec(tw.at("cam")->transform().position(), BezierRoute::curvePoint(0.002f, kArch));

    // Steps 2 to 499 bring the counter to 499 * 0.002 = 0.998, still short of the end, so nothing
    // may be logged yet.
    tw.steps(498);
    EXPECT_NEAR(follow.RouteCompletionCounter, 0.998f, 1e-5f);
    EXPECT_TRUE(follow.BezierMoveActive);
    EXPECT_EQ(tw.count("bezier Path Completed"), 0u);

    // Step 500 reaches 1. The line for the route comes before the line for the whole run, and the
    // subject is put on the end point itself.
    tw.steps(1);
    EXPECT_FALSE(follow.BezierMoveActive);
    ASSERT_GE(tw.lines().size(), 2u);
    EXPECT_EQ(tw.lines()[tw.lines().size() - 2], "bezier Path Completed");
    EXPECT_EQ(tw.lines().back(), "ALL bezier Path Completed");
    expectVec(tw.at("cam")->transform().position(), kArch[3], 1e-3f);

    tw.steps(10); // idle: the subject stays where the last step put it
    expectVec(tw.at("cam")->transform().position(), kArch[3], 1e-3f);
    EXPECT_EQ(tw.count("ALL bezier Path Completed"), 1u);
}

// A length of 27 at speed 2.7 gives 10 s, so the run takes the same 500 steps as the time-mode
// run: still active after 499, finished by the next.
TEST(BezierFollow, SpeedModeDerivesTheTimeFromTheLength) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(followerScene(
        {kStraight27},
        {{"test", true}, {"Routes", routeIds(1)}, {"UseSpeedForExecution", true}, {"ExecutionSpeed", 2.7}}))));
    BezierFollow& follow = followerOf(tw);
    tw.steps(1);
    EXPECT_NEAR(follow.EachRouteExecutionTime, 10.0f, 1e-5f);
    tw.steps(498);
    EXPECT_TRUE(follow.BezierMoveActive);
    tw.steps(1);
    EXPECT_FALSE(follow.BezierMoveActive);
    EXPECT_TRUE(tw.logged("ALL bezier Path Completed"));
}

TEST(BezierFollow, StartMoveTakesTheIndexMagnitudeOrFallsBackToZero) {
    struct Case {
        int targetNo;
        int route;
    };
    // With three routes the valid indices are 0 to 2. -2 is taken as 2, while 5 and 3 lie past the
    // end and give 0. INT_MIN has no positive counterpart in an int, so its magnitude cannot be
    // formed and it gives 0 too.
    const Case cases[] = {{-2, 2}, {5, 0}, {1, 1}, {3, 0}, {INT_MIN, 0}};
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(followerScene({kArch, kArch, kArch}, {{"Routes", routeIds(3)}}))));
    BezierFollow& follow = followerOf(tw);
    // The cases share one follower, so from the second on each call also interrupts a run that is
    // still active and must leave a counter of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetNo);
        follow.startMove(c.targetNo);
        EXPECT_EQ(follow.ExecuteNoInRouteList, c.route);
        EXPECT_TRUE(follow.BezierMoveActive);
        EXPECT_EQ(follow.RouteCompletionCounter, 0.0f);
    }
}

TEST(BezierFollow, SpecialOrderRunsEveryRouteOfTheListInTurn) {
    TestWorld tw;
    // Routes shifted apart so that each route's start is recognisable.
    auto shifted = [](float y) {
        std::array<Vec3, 4> p = kArch;
        for (auto& v : p) v.y += y;
        return p;
    };
    // List 0 holds just r0, at y = 0, and list 1 holds r1 to r3, at y = 1 to 3. The follower's
    // height therefore tells which list and which route it is on.
    json lists =
        json::array({{{"bezierRoutes", json::array({"r0"})}}, {{"bezierRoutes", json::array({"r1", "r2", "r3"})}}});
    ASSERT_TRUE(tw.load(scene(followerScene({kArch, shifted(1), shifted(2), shifted(3)},
                                            {{"test", true},
                                             {"Routes", json::array({"r0"})},
                                             {"useSpecialOrder", true},
                                             {"specialOrderNoWillExecute", -1},
                                             {"routesInSpecialOrder", lists},
                                             {"EachRouteExecutionTime", 0.2}}))))
        << tw.errors.front();
    BezierFollow& follow = followerOf(tw);
    tw.steps(1);
    // The order -1 is taken by its magnitude, as with route indices, and selects list 1. The
    // height of 1 confirms that r1 is running and not r0.
    EXPECT_EQ(follow.specialOrderNoWillExecute, 1);
    EXPECT_NEAR(tw.at("cam")->transform().position().y, 1.0f, 1e-5f);
    tw.steps(9); // 10 steps of 0.1 each: the first route ends
    EXPECT_EQ(tw.count("bezier Path Completed"), 1u);
    // The index now counts within the selected special list, where entry 1 is r2, and not within
    // `Routes`, which has a single entry.
    EXPECT_EQ(follow.ExecuteNoInRouteList, 1);
    tw.steps(1); // the next route starts from its own start point
    EXPECT_NEAR(tw.at("cam")->transform().position().y, 2.0f, 1e-5f);
    // The two remaining routes need about 20 steps, so the run also idles for a while at the end.
    // The log must still hold one line per route and a single closing line.
    tw.steps(30);
    const std::vector<std::string> expected{"bezier Path Completed", "bezier Path Completed", "bezier Path Completed",
                                            "ALL bezier Path Completed"};
    EXPECT_EQ(tw.lines(), expected);
    EXPECT_FALSE(follow.BezierMoveActive);
    expectVec(tw.at("cam")->transform().position(), shifted(3)[3], 1e-3f);
}

// 100 steps give a counter of 0.2. Setting `test` again must bring it back to one step's worth,
// 0.002, instead of 0.202. The route index stays at 1, and the interrupted run logs no completion.
TEST(BezierFollow, TestDuringARunRestartsIt) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(
        scene(followerScene({kArch, kArch}, {{"test", true}, {"Routes", routeIds(2)}, {"ExecuteNoInRouteList", 1}}))));
    BezierFollow& follow = followerOf(tw);
    tw.steps(100);
    EXPECT_NEAR(follow.RouteCompletionCounter, 0.2f, 1e-4f);
    follow.test = true;
    tw.steps(1);
    EXPECT_NEAR(follow.RouteCompletionCounter, 0.002f, 1e-6f);
    EXPECT_EQ(follow.ExecuteNoInRouteList, 1);
    EXPECT_EQ(tw.count("bezier Path Completed"), 0u);
}

TEST(BezierFollow, SnapshotKeepsThePathWhileTheLengthFollowsAMovedPoint) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(
        scene(followerScene({kStraight10}, {{"test", true}, {"Routes", routeIds(1)}, {"TakeRouteSnap", true}}))));
    BezierFollow& follow = followerOf(tw);
    tw.steps(10);
    // Moves the last control point of r0 from x = 10 to x = 20 in the middle of the run, after the
    // snapshot has been taken.
    tw.at("r03")->transform().setPosition({20, 0, 0});
    tw.steps(1);
    const float c = follow.RouteCompletionCounter;
    // The path is the snapshot's straight line from 0 to 10 ...
    expectVec(tw.at("cam")->transform().position(), {10.0f * c, 0, 0}, 1e-3f);
    // ... while the speed follows the live, longer route.
    const float liveLength = tw.at("r0")->getComponent<BezierRoute>()->GetDistances();
    // The moved points still lie in order on one line, so the live length is close to 20 and the
    // shown speed close to 20 / 10 = 2, although the subject keeps to the 10-unit path.
    EXPECT_GT(liveLength, 19.0f);
    EXPECT_FLOAT_EQ(follow.ExecutionSpeed, liveLength / 10.0f);
}

TEST(BezierFollow, LocalExecutionOffsetsFromTheRecordedStart) {
    TestWorld tw;
    // The holder stands at x = 100, so a path wrongly applied in world space would land far from
    // the expected local position.
    json extra =
        json::array({object("holder", {100, 0, 0}, json::array(), json::array({object("subject", {1, 1, 1})}))});
    ASSERT_TRUE(tw.load(scene(followerScene(
        {kArch}, {{"test", true}, {"Routes", routeIds(1)}, {"Subject", "holder/subject"}, {"localExecution", true}},
        extra))))
        << tw.errors.front();
    // 250 steps of 0.002 are half the route, where the curve is at (5, 0, 7.5). Added to the local
    // start (1, 1, 1) this gives (6, 1, 8.5). The follower's own object must not move, because
    // another subject is set.
    tw.steps(250);
    expectVec(tw.at("holder/subject")->transform().localPosition(), Vec3(1, 1, 1) + Vec3(5, 0, 7.5f), 1e-3f);
    expectVec(tw.at("cam")->transform().position(), {50, 50, 50});
}

// The first step corrects the loaded fields: the time -5 becomes 5, index 4 with a single route
// becomes 0, special order is switched off for want of lists, and an unset subject becomes the
// follower's own transform. None of this starts a run.
TEST(BezierFollow, StartTimeAdjustments) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(followerScene({kArch},
                                            {{"Routes", routeIds(1)},
                                             {"EachRouteExecutionTime", -5},
                                             {"ExecuteNoInRouteList", 4},
                                             {"useSpecialOrder", true}}))))
        << tw.errors.front();
    BezierFollow& follow = followerOf(tw);
    tw.steps(1);
    EXPECT_EQ(follow.EachRouteExecutionTime, 5.0f);
    EXPECT_EQ(follow.ExecuteNoInRouteList, 0);
    EXPECT_FALSE(follow.useSpecialOrder); // no special-order lists
    EXPECT_TRUE(follow.work);
    EXPECT_EQ(follow.Subject.get(), &tw.at("cam")->transform());
    EXPECT_FALSE(follow.BezierMoveActive);
}

// With no time to divide the route by, the first step must go straight to the end point and close
// the run, leaving a finite position.
TEST(BezierFollow, ZeroExecutionTimeFinishesAtTheEndPoint) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(
        scene(followerScene({kArch}, {{"test", true}, {"Routes", routeIds(1)}, {"EachRouteExecutionTime", 0}}))));
    tw.steps(1);
    expectVec(tw.at("cam")->transform().position(), kArch[3]);
    EXPECT_TRUE(tw.logged("ALL bezier Path Completed"));
}

// An unusable list has to fail the load with a single error that names the component and the exact
// entry. In the second case list 0 is filled, but the selected list 1 is empty, so it is the
// selected list that counts.
TEST(BezierFollow, RejectsAnEmptyCurrentListAtLoad) {
    struct Case {
        const char* name;
        json fields;
        const char* message;
    };
    const Case cases[] = {
        {"no routes", {{"Routes", json::array()}}, "Routes is empty"},
        {"selected list empty",
         {{"Routes", routeIds(1)},
          {"useSpecialOrder", true},
          {"specialOrderNoWillExecute", 1},
          {"routesInSpecialOrder", json::array({{{"bezierRoutes", routeIds(1)}}, {{"bezierRoutes", json::array()}}})}},
         "routesInSpecialOrder[1] has no routes"},
        {"empty entry", {{"Routes", json::array({"r0", nullptr})}}, "Routes[1] is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        EXPECT_FALSE(tw.load(scene(followerScene({kArch}, c.fields))));
        ASSERT_EQ(tw.errors.size(), 1u);
        EXPECT_NE(tw.errors[0].find("BezierFollow"), std::string::npos) << tw.errors[0];
        EXPECT_NE(tw.errors[0].find(c.message), std::string::npos) << tw.errors[0];
    }
}

// The check at load cannot catch a list emptied afterwards, so both start calls have to refuse by
// themselves: one finds no special-order lists, the other finds `Routes` cleared at run time.
TEST(BezierFollow, StartOnAnEmptyListIsRefused) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(followerScene({kArch}, {{"Routes", routeIds(1)}}))));
    BezierFollow& follow = followerOf(tw);
    follow.startSpecialOrder(0); // no special-order lists at all
    EXPECT_FALSE(follow.BezierMoveActive);
    follow.Routes.clear();
    follow.startMove(0);
    EXPECT_FALSE(follow.BezierMoveActive);
}
