// Spline: passes through its points, walks by true arc length, lives in its object's space,
// clamps at the ends, and re-measures when asked.
#include "platform/Spline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;

using eng::Vec3;
using testing_support::TestWorld;

// Fills the points in the object's own space and measures them with rebuild(). The world owns the
// object, so the returned reference must not outlive it.
eng::Spline& makeSpline(TestWorld& tw, const std::vector<Vec3>& points, const char* name = "Track") {
    auto& obj = tw.world.createObject(name);
    auto& s = obj.addComponent<eng::Spline>();
    for (auto& p : points) s.points.push_back({p});
    s.rebuild();
    return s;
}

// Starts from an empty scene, because objects made by createObject go to the active scene.
struct Loaded : TestWorld {
    Loaded() { EXPECT_TRUE(load(R"({"objects":[]})")); }
};

// The gaps are 2 and 8 long. Giving each gap an equal share of the track would put the halfway
// mark at z = 2, but measuring by distance puts it at z = 5.
TEST(Spline, StraightUnevenPointsGiveAStraightTrackMeasuredByDistance) {
    Loaded tw;
    auto& s = makeSpline(tw, {{0, 0, 0}, {0, 0, 2}, {0, 0, 10}});
    EXPECT_NEAR(s.length(), 10.0f, 1e-3f);
    for (float d : {0.0f, 1.0f, 2.0f, 5.0f, 9.5f, 10.0f}) {
        SCOPED_TRACE(d);
        expectVec(s.evaluate(d), {0, 0, d}, 2e-3f);
        expectVec(s.tangent(d), {0, 0, 1}, 1e-4f);
    }
}

TEST(Spline, CurvePassesThroughEveryPointAtUniformSpeed) {
    // A quarter circle of radius 10 through five points.
    Loaded tw;
    std::vector<Vec3> pts;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i <= 4; ++i) {
        // Runs from 0 to a quarter turn in steps of 22.5 degrees, so the curve starts at (0, 0,
        // 10) and ends at (10, 0, 0).
        float a = pi / 2.0f * static_cast<float>(i) / 4.0f;
        pts.push_back({10.0f * std::sin(a), 0.0f, 10.0f * std::cos(a)});
    }
    auto& s = makeSpline(tw, pts);
    EXPECT_NEAR(s.length(), 5.0f * pi, 5.0f * pi * 0.01f);

    for (const auto& p : pts) {
        // Which distance belongs to a point is not known, so the nearest of 2001 samples is taken.
        // They lie about 0.008 apart, fine enough for the 0.02 limit.
        float best = 1e9f;
        for (int k = 0; k <= 2000; ++k)
            best = std::min(best, glm::length(s.evaluate(s.length() * static_cast<float>(k) / 2000.0f) - p));
        EXPECT_LT(best, 0.02f);
    }
    // Equal steps of distance are equal steps along the curve.
    const int n = 50;
    const float step = s.length() / n;
    for (int k = 0; k < n; ++k) {
        // A step is about 0.31 long on a radius of 10, where chord and arc differ by far less than
        // the 1% allowed. A larger difference means uneven speed.
        float chord =
            glm::length(s.evaluate(step * static_cast<float>(k + 1)) - s.evaluate(step * static_cast<float>(k)));
        EXPECT_NEAR(chord, step, step * 0.01f);
    }
    // The tangent follows the circle: at the middle point it is the circle's own; the ends,
    // shaped by their mirrored neighbours, still lean the right way.
    const float h = std::sqrt(0.5f);
    expectVec(s.tangent(s.length() / 2.0f), {h, 0, -h}, 0.01f);
    // A dot product above 0.95 allows a lean of about 18 degrees from the circle's tangent.
    EXPECT_GT(glm::dot(s.tangent(0.0f), Vec3(1, 0, 0)), 0.95f);
    EXPECT_GT(glm::dot(s.tangent(s.length()), Vec3(0, 0, -1)), 0.95f);
}

TEST(Spline, PointsAreInTheSplineObjectsSpace) {
    Loaded tw;
    auto& s = makeSpline(tw, {{0, 0, 0}, {0, 0, 10}});
    // The object is moved after rebuild() and no second call follows: the length stays 10, and
    // local (0, 0, 4) comes out at (104, 5, 0).
    s.transform().setPosition({100, 5, 0});
    s.transform().setRotation(eng::fromEuler({0, 90, 0})); // +z turns to +x
    EXPECT_NEAR(s.length(), 10.0f, 1e-3f);
    expectVec(s.evaluate(4.0f), {104, 5, 0}, 1e-3f);
    expectVec(s.tangent(4.0f), {1, 0, 0}, 1e-4f);
}

TEST(Spline, DistancesClampToTheEndsAndTinySplinesStayPut) {
    Loaded tw;
    auto& s = makeSpline(tw, {{1, 0, 0}, {1, 0, 3}, {4, 0, 3}});
    expectVec(s.evaluate(-5.0f), {1, 0, 0}, 1e-5f);
    expectVec(s.evaluate(s.length() + 5.0f), {4, 0, 3}, 1e-5f);

    auto& one = makeSpline(tw, {{2, 2, 2}}, "One");
    EXPECT_EQ(one.length(), 0.0f);
    EXPECT_EQ(one.evaluate(3.0f), Vec3(2, 2, 2));
    // A single point has no direction, so the tangent is the zero vector and callers cannot count
    // on unit length.
    EXPECT_EQ(one.tangent(3.0f), Vec3(0.0f));

    auto& none = makeSpline(tw, {}, "None");
    none.transform().setPosition({7, 0, 0});
    // With no points at all, the result is the object's own position.
    EXPECT_EQ(none.evaluate(1.0f), Vec3(7, 0, 0));
}

// The two equal points make a stretch of zero length, where a division by that length would give
// values that are not finite.
TEST(Spline, RepeatedPointsDoNotBreakTheCurve) {
    Loaded tw;
    auto& s = makeSpline(tw, {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(s.length(), 10.0f, 1e-3f);
    for (float d = 0.0f; d <= 10.0f; d += 0.5f) {
        Vec3 p = s.evaluate(d);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_NEAR(p.z, d, 0.01f);
    }
}

TEST(Spline, RebuildMeasuresChangedPoints) {
    Loaded tw;
    auto& s = makeSpline(tw, {{0, 0, 0}, {0, 0, 10}});
    // Changing a point in place leaves the count the same, so rebuild() has to follow before the
    // length is read.
    s.points[1].position = {0, 0, 20};
    s.rebuild();
    EXPECT_NEAR(s.length(), 20.0f, 1e-3f);
    s.points.push_back({{0, 0, 30}}); // a new count is noticed without a call
    EXPECT_NEAR(s.length(), 30.0f, 1e-3f);
}

TEST(Spline, LoadsPointsFromASceneFile) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[{"name":"Track","position":[0,1,0],"components":[
        {"class":"Spline","points":[{"position":[0,0,0]},{"position":[0,0,4]}]}]}]})"));
    auto* s = tw.find("Track")->getComponent<eng::Spline>();
    EXPECT_NEAR(s->length(), 4.0f, 1e-4f);
    // The object sits at y = 1, which lifts the local point (0, 0, 2). The test makes no rebuild()
    // call after loading.
    expectVec(s->evaluate(2.0f), {0, 1, 2}, 1e-4f);
}

} // namespace
