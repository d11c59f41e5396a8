// BezierRoute: curve points, the sampled measurement, the dolly, the control points' meshes,
// the edit-mode drawing and the scene contract.
#include <gtest/gtest.h>

#include "motion/BezierRoute.hpp"
#include "motion/DistanceBasedOperation.hpp"
#include "motion/MotionScene.hpp"
#include "platform/MeshRenderer.hpp"
#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

using namespace motion_test;
using eng::Vec3;
using testing_support::TestWorld;

namespace {

using testing_support::expectVec;

// Without a controlPoints entry in `fields`, the route takes the ids p0 to p3 made here. A test
// that passes its own list keeps that list, which is how nested or incomplete routes are built.
json routeScene(const std::array<Vec3, 4>& p, json fields = json::object()) {
    json objs = controlPoints("p", p);
    objs.push_back(routeObject("p", std::move(fields)));
    return objs;
}

// Dereferences the component without a check, so call it only after the load has been asserted.
// The reference points into the world held by `tw` and must not outlive it.
BezierRoute& routeOf(TestWorld& tw, const std::string& name = "p") { return *tw.at(name)->getComponent<BezierRoute>(); }

Vec3 positionOf(TestWorld& tw, const std::string& name) { return tw.at(name)->transform().position(); }

} // namespace

TEST(BezierRoute, CurvePointsAtStartMiddleAndEnd) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(routeScene(kArch)))) << tw.errors.front();
    BezierRoute& route = routeOf(tw);
    // No step has run yet, so the snapshot is taken by hand. It has to come before p3 moves, or
    // the saved and live columns below would be equal.
    route.savePos();
    // Moving a point changes the live curve at once; the snapshot keeps the old one.
    tw.at("p3")->transform().setPosition({20, 0, 0});

    struct Case {
        float t;
        Vec3 saved;
        Vec3 live;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}, {0, 0, 0}},
        {0.5f, {5, 0, 7.5f}, {6.25f, 0, 7.5f}},
        {1.0f, {10, 0, 0}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        expectVec(route.PositionByState(c.t, true), c.saved);
        expectVec(route.PositionByState(c.t, false), c.live);
    }
    // The overload with its own end points uses the live handles.
    expectVec(route.PositionByState(0.5f, Vec3(0, 0, 0), Vec3(10, 0, 0)), {5, 0, 7.5f});
    // Completion is not clamped: the cubic goes on past the end point (z = 0.33 - 3.63).
    EXPECT_NEAR(route.PositionByState(1.1f, true).z, -3.3f, 1e-4f);
}

TEST(BezierRoute, LocalPositionIsTheOffsetFromTheStartPoint) {
    TestWorld tw;
    // The points are children of a parent away from the origin, so their world and local positions
    // differ. A local result that leaked world coordinates would be off by (100, 5, -3).
    json parent = object("rig", {100, 5, -3}, json::array(), controlPoints("p", kArch));
    // Nested points are referred to by their path from the root, so the default ids p0 to p3 are
    // replaced here.
    json objs = json::array(
        {parent, routeObject("p", {{"controlPoints", json::array({"rig/p0", "rig/p1", "rig/p2", "rig/p3"})}})});
    ASSERT_TRUE(tw.load(scene(objs))) << tw.errors.front();
    BezierRoute& route = routeOf(tw);
    // Taken while the rig is still at (100, 5, -3); the checks on the saved arrays at the end rely
    // on this order.
    route.savePos();
    tw.at("rig")->transform().setPosition({0, 0, 0}); // local positions do not move with the parent

    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        expectVec(route.LocalPositionByState(0.0f, saved), {0, 0, 0});
        expectVec(route.LocalPositionByState(0.5f, saved), {5, 0, 7.5f});
        expectVec(route.LocalPositionByState(1.0f, saved), {10, 0, 0});
    }
    // The snapshot keeps both spaces. The world entry is rig plus point, (100, 5, -3) + (0, 0, 10)
    // = (100, 5, 7), and the local entry is the point alone.
    expectVec(route.savedPos[1], {100, 5, 7});
    expectVec(route.savedPosLocal[1], {0, 0, 10});
}

// The axis sums add up absolute movement, not the net offset: the arch ends at the z where it
// began, yet its z sum is 7.5 + 7.5 = 15. Its total is given as a range because chords cut the
// corners of the curve and stay below the exact length.
TEST(BezierRoute, MeasuresItsSampledLengthAtStart) {
    struct Case {
        const char* name;
        std::array<Vec3, 4> points;
        double totalMin, totalMax, x, y, z;
    };
    // Coordinates this small must vanish from the sums altogether, which the last case checks by
    // expecting zero for the total and for each axis.
    const Vec3 tiny(0.0004f, -0.0004f, 0.0004f);
    const Case cases[] = {
        {"straight", kStraight3, 3.0, 3.0, 3.0, 0.0, 0.0},
        // 100 chords through the arch, 7.5 out and 7.5 back on z: a little under 20.
        {"arch", kArch, 19.99, 19.99999, 10.0, 0.0, 15.0},
        {"all equal", {Vec3(2, 3, 4), Vec3(2, 3, 4), Vec3(2, 3, 4), Vec3(2, 3, 4)}, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"below half a thousandth", {Vec3(0.0f), tiny, -tiny, tiny}, 0.0, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        ASSERT_TRUE(tw.load(scene(routeScene(c.points))));
        BezierRoute& route = routeOf(tw);
        // The flag is set after loading and cleared by the first step, so it tells whether the
        // route has started.
        EXPECT_TRUE(route.EditorMode);
        tw.steps(1);
        EXPECT_FALSE(route.EditorMode);
        // The fields are read before GetDistances is called, which shows that the step itself took
        // the measurement. The 1e-9 tolerance is far below the float spacing near 3 (about
        // 2.4e-7), so leftover float noise in the sums would fail here.
        EXPECT_GE(route.TotalDistance, c.totalMin - 1e-9);
        EXPECT_LE(route.TotalDistance, c.totalMax + 1e-9);
        EXPECT_NEAR(route.XDistance, c.x, 1e-9);
        EXPECT_NEAR(route.YDistance, c.y, 1e-9);
        EXPECT_NEAR(route.ZDistance, c.z, 1e-9);
        EXPECT_FLOAT_EQ(route.GetDistances(), static_cast<float>(route.TotalDistance));
    }
}

TEST(BezierRoute, AMeasurementOfUnmovedPointsGivesTheSameSumsAndAMovedPointMeasuresAnew) {
    TestWorld tw;
    json parent = object("rig", {0, 0, 0}, json::array(), controlPoints("p", kArch));
    json objs = json::array(
        {parent, routeObject("p", {{"controlPoints", json::array({"rig/p0", "rig/p1", "rig/p2", "rig/p3"})}})});
    ASSERT_TRUE(tw.load(scene(objs))) << tw.errors.front();
    BezierRoute& route = routeOf(tw);
    const float arch = route.GetDistances();
    const double total = route.TotalDistance, x = route.XDistance, z = route.ZDistance;

    // The sums are public fields, so a measurement of unmoved points must write them again and not
    // just return a remembered length. The -1 values would show up below if it did not.
    route.TotalDistance = route.XDistance = route.ZDistance = -1.0; // written by someone else
    EXPECT_EQ(route.GetDistances(), arch);
    EXPECT_EQ(route.TotalDistance, total);
    EXPECT_EQ(route.XDistance, x);
    EXPECT_EQ(route.ZDistance, z);

    // The x extent grows from 10 to 20, so the curve gets clearly longer. The rig is at the origin
    // and unscaled here, so the world position set on the child is also its local one.
    tw.at("rig/p3")->transform().setPosition({20, 0, 0});
    EXPECT_GT(route.GetDistances(), arch + 5.0f);
    tw.at("rig/p3")->transform().setPosition(kArch[3]);
    EXPECT_EQ(route.GetDistances(), arch);
    // A check that watches only each point's own local transform would miss this change. Doubling
    // the scale doubles the length to nearly 40, above the limit of 1.9 times the old value.
    tw.at("rig")->transform().setLocalScale({2, 2, 2}); // every point moves, none by itself
    EXPECT_GT(route.GetDistances(), 1.9f * arch);
}

// One step has to carry the distance through the gauge to the subject. The subject starts at y =
// 7, a height the flat arch never reaches, so a subject left in place fails every case.
TEST(BezierRoute, DollyPlacesTheSubjectAtTheReferencePercentage) {
    // Default ramp: distance 0 gives 0 %, distance 200 gives 100 %.
    struct Case {
        const char* name;
        float distance;
        bool reverse;
        bool delayed;
        float completion;
    };
    // Reverse turns completion c into 1 - c, so a gauge at 0 % puts the subject at the end. In the
    // delayed case the gauge already reads 100 %, but its delayed value has risen from 0 by one
    // point, hence 0.01.
    const Case cases[] = {
        {"0 %", 0.0f, false, false, 0.0f},
        {"100 %", 200.0f, false, false, 1.0f},
        {"reverse 0 %", 0.0f, true, false, 1.0f},
        {"reverse 100 %", 200.0f, true, false, 0.0f},
        {"delayed, one step at one point", 200.0f, false, true, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        json objs = json::array({
            object("a"),
            object("b", {0, 0, c.distance}),
            object("gauge", {},
                   json::array({component("DistanceBasedOperation",
                                          {{"objectA", "a"}, {"objectB", "b"}, {"takeDistanceZ", true}})})),
            object("subject", {7, 7, 7}),
        });
        append(objs,
               routeScene(kArch,
                          {{"useDolly", true},
                           {"reference", "gauge"},
                           {"Subject", "subject"},
                           {"reverse", c.reverse},
                           {"getDelayed", c.delayed}}));
        ASSERT_TRUE(tw.load(scene(objs))) << tw.errors.front();
        tw.steps(1);
        expectVec(positionOf(tw, "subject"), BezierRoute::curvePoint(c.completion, kArch));
        // referencePercent holds the value after reversing: with the gauge at 0 % and reverse set
        // it reads 100.
        EXPECT_NEAR(routeOf(tw).referencePercent, c.completion * 100.0f, 1e-4f);
    }
}

// Distance 80 gives (80 - 50) / 60 = 50 %, where the arch's offset is (5, 0, 7.5). It is added to
// the local start (1, 2, 3), giving (6, 2, 10.5). The holder at x = 100 would expose a mix-up of
// world and local space.
TEST(BezierRoute, LocalDollyOffsetsFromTheSubjectsStartPosition) {
    TestWorld tw;
    json objs = json::array({
        object("a"),
        object("b", {0, 0, 80}), // 50 %
        object("gauge", {},
               json::array({component("DistanceBasedOperation",
                                      {{"objectA", "a"}, {"objectB", "b"}, {"takeDistanceZ", true}})})),
        object("holder", {100, 0, 0}, json::array(), json::array({object("subject", {1, 2, 3})})),
    });
    append(objs,
           routeScene(
               kArch,
               {{"useDolly", true}, {"reference", "gauge"}, {"Subject", "holder/subject"}, {"localExecution", true}}));
    ASSERT_TRUE(tw.load(scene(objs))) << tw.errors.front();
    tw.steps(1);
    expectVec(tw.at("holder/subject")->transform().localPosition(), Vec3(1, 2, 3) + Vec3(5, 0, 7.5f));

    // The offset counts from the remembered start position and not from where the last step left
    // the subject. If it accumulated, the subject would stay at (6, 2, 10.5).
    tw.at("b")->transform().setPosition({0, 0, 0}); // 0 %: back at the start position
    tw.steps(1);
    expectVec(tw.at("holder/subject")->transform().localPosition(), {1, 2, 3});
}

// The route compares its recorded visual state with the wanted one and touches the meshes only
// when they differ. In the third case both are off, so meshes that are really on stay on.
TEST(BezierRoute, FirstStepBringsTheMeshesInLineWithTheVisualFlag) {
    struct Case {
        const char* name;
        bool inGameVisual, visualOn, meshOnAtLoad;
        bool meshOnAfter, visualOnAfter;
    };
    const Case cases[] = {
        {"hidden in play when recorded as shown", false, true, true, false, false},
        {"shown in play when asked", true, false, false, true, true},
        // The record is trusted: meshes it says are off are not inspected.
        {"record says off: meshes left alone", false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        json mesh = json::array({component("MeshRenderer", {{"mesh", "sphere"}, {"enabled", c.meshOnAtLoad}})});
        json objs = controlPoints("p", kArch, mesh);
        objs.push_back(object("extra", {}, mesh));
        // The fifth id takes no part in the curve; it is there to show that the visibility change
        // walks the whole list.
        json ids = pointIds("p");
        ids.push_back("extra"); // every entry shows and hides, not just the four curve points
        objs.push_back(
            routeObject("p", {{"controlPoints", ids}, {"inGameVisual", c.inGameVisual}, {"_VisualOn", c.visualOn}}));
        ASSERT_TRUE(tw.load(scene(objs))) << tw.errors.front();
        tw.steps(1);
        for (const char* name : {"p0", "p1", "p2", "p3", "extra"})
            EXPECT_EQ(tw.at(name)->getComponent<eng::MeshRenderer>()->enabled(), c.meshOnAfter) << name;
        EXPECT_EQ(routeOf(tw).VisualOn, c.visualOnAfter);
        EXPECT_TRUE(routeOf(tw).GameStarted);
    }
}

TEST(BezierRoute, EditorSwitchPlacesReversesThePointsOnce) {
    TestWorld tw;
    // Edit mode is set before loading, and the work is then driven by frames instead of steps.
    tw.world.setEditMode(true);
    ASSERT_TRUE(tw.load(scene(routeScene(kArch, {{"switchPlaces", true}})))) << tw.errors.front();
    BezierRoute& route = routeOf(tw);
    tw.frames(1);
    EXPECT_FALSE(route.switchPlaces);
    // Reversal swaps p0 with p3 and p1 with p2, so point i ends up at the old place of point 3 -
    // i. The objects keep their names and only their positions change.
    for (int i = 0; i < 4; ++i) expectVec(positionOf(tw, "p" + std::to_string(i)), kArch[static_cast<size_t>(3 - i)]);

    tw.frames(1); // flag clear: nothing more happens
    expectVec(positionOf(tw, "p0"), kArch[3]);

    // Reversing twice restores the start order, so the second switch must bring back the original
    // arch exactly.
    route.switchPlaces = true;
    tw.frames(1);
    for (int i = 0; i < 4; ++i) expectVec(positionOf(tw, "p" + std::to_string(i)), kArch[static_cast<size_t>(i)]);
}

TEST(BezierRoute, EditorDrawsIndicatorSpheresAndHandlesAndRemeasures) {
    TestWorld tw;
    tw.world.setEditMode(true);
    ASSERT_TRUE(tw.load(scene(routeScene(kStraight3)))) << tw.errors.front();
    BezierRoute& route = routeOf(tw);

    // The first drawing still has length 0 (its step is infinite): one sphere, then it measures.
    tw.frames(1);
    ASSERT_EQ(route.indicatorSpheres().size(), 1u);
    expectVec(route.indicatorSpheres()[0], {0, 0, 0});
    EXPECT_NEAR(route.TotalDistance, 3.0, 1e-9);

    tw.frames(1); // one sphere per unit of length, about
    // The step is now 1/3, so t runs through 0, 0.33, 0.67 and about 1. Whether the last one is
    // still drawn depends on float rounding, which is why 3 and 4 are both accepted.
    EXPECT_GE(route.indicatorSpheres().size(), 3u);
    EXPECT_LE(route.indicatorSpheres().size(), 4u);
    expectVec(route.gizmosPosition, route.indicatorSpheres().back());
    ASSERT_EQ(route.handleLines().size(), 4u);
    expectVec(route.handleLines()[1], kStraight3[1]);
    expectVec(route.handleLines()[2], kStraight3[2]);

    tw.at("p3")->transform().setPosition({6, 0, 0});
    tw.frames(1);
    // The curve still runs straight along x, so its length is 6. The points are no longer evenly
    // spaced, and the tolerance is wider than for the even case.
    EXPECT_NEAR(route.TotalDistance, 6.0, 1e-3);

    // The lists were filled by the frame before, so this also shows that hiding empties them
    // rather than leaving old drawings behind.
    route.ControlPointsVisual = false; // hidden: no spheres, no handles
    tw.frames(1);
    EXPECT_TRUE(route.indicatorSpheres().empty());
    EXPECT_TRUE(route.handleLines().empty());
}

TEST(BezierRoute, EditorDrawsOneSphereForAZeroLengthRoute) {
    TestWorld tw;
    tw.world.setEditMode(true);
    const std::array<Vec3, 4> same{Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 1, 1)};
    ASSERT_TRUE(tw.load(scene(routeScene(same))));
    // The first frame has length 0 on any route. The later ones show that a measured length of 0
    // also ends after one sphere.
    tw.frames(3);
    EXPECT_EQ(routeOf(tw).indicatorSpheres().size(), 1u);
    EXPECT_EQ(routeOf(tw).TotalDistance, 0.0);
}

TEST(BezierRoute, RejectsAnIncompleteRouteAtLoad) {
    struct Case {
        const char* name;
        json fields;
        const char* message;
    };
    const Case cases[] = {
        {"three points", {{"controlPoints", json::array({"p0", "p1", "p2"})}}, "four entries"},
        {"an empty entry", {{"controlPoints", json::array({"p0", nullptr, "p2", "p3"})}}, "controlPoints[1] is empty"},
        {"dolly without reference", {{"useDolly", true}, {"Subject", "p0"}}, "needs a reference"},
        {"dolly without subject", {{"useDolly", true}, {"reference", "gauge"}}, "needs a Subject"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        json objs = routeScene(kArch, c.fields);
        // One case names this gauge as its reference. It has to exist there, so that the missing
        // Subject is the only thing left to report.
        objs.push_back(object("gauge", {}, json::array({component("DistanceBasedOperation")})));
        EXPECT_FALSE(tw.load(scene(objs)));
        // Stops the test when the count is wrong, because the checks below index the first error.
        ASSERT_EQ(tw.errors.size(), 1u);
        EXPECT_NE(tw.errors[0].find("BezierRoute"), std::string::npos) << tw.errors[0];
        EXPECT_NE(tw.errors[0].find(c.message), std::string::npos) << tw.errors[0];
    }
}

// Three samples fall at t = 0, 0.5 and 1, so both ends are included. No step has run, which means
// sampling must work before the route has started.
TEST(BezierRoute, DebugViewSamplesTheLiveCurve) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(routeScene(kArch))));
    const BezierRoute& route = routeOf(tw);
    std::array<Vec3, 3> samples{};
    route.sampleCurve(samples);
    expectVec(samples[0], kArch[0]);
    expectVec(samples[1], {5, 0, 7.5f});
    expectVec(samples[2], kArch[3]);
    EXPECT_TRUE(route.hasControlPoints());
    // Only a point is destroyed, so the reference to the route stays usable and the route itself
    // must notice the loss.
    tw.at("p2")->destroy();
    tw.frames(1);
    EXPECT_FALSE(route.hasControlPoints());
}
