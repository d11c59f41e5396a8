// mimicPosition: the proportional and constant-speed approaches, the copied axes, the two
// spaces, and switching it off.
#include <gtest/gtest.h>

#include "motion/MotionScene.hpp"
#include "motion/mimicPosition.hpp"
#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

using namespace motion_test;
using eng::Vec3;
using testing_support::TestWorld;

namespace {

using testing_support::expectVec;
constexpr float kTolerance = 1e-5f; // this file's default

// Reference "ref" under a parent at refParentAt, subject "sub" under a parent at subParentAt.
struct Mimic {
    TestWorld tw;
    // Points into the world held by tw and owns nothing, so it is valid only while the "mimic"
    // object lives.
    mimicPosition* mimic = nullptr;

    // Takes the fields by value because it adds the two object paths and then moves the result
    // into the scene. Callers pass only the settings under test and must not set the paths
    // themselves.
    Mimic(json fields, const Vec3& refAt, const Vec3& subAt, const Vec3& refParentAt = Vec3(0.0f),
          const Vec3& subParentAt = Vec3(0.0f)) {
        fields["referenceObject"] = "refParent/ref";
        fields["subjectObject"] = "subParent/sub";
        json objs = json::array({
            object("refParent", refParentAt, json::array(), json::array({object("ref", refAt)})),
            object("subParent", subParentAt, json::array(), json::array({object("sub", subAt)})),
            object("mimic", {}, json::array({component("mimicPosition", std::move(fields))})),
        });
        // EXPECT rather than ASSERT, because ASSERT returns from the function and gtest does not
        // allow that in a constructor. The empty check covers a load that fails without a message,
        // where front() would be undefined.
        EXPECT_TRUE(tw.load(scene(objs))) << (tw.errors.empty() ? "" : tw.errors.front());
        mimic = tw.at("mimic")->getComponent<mimicPosition>();
    }
    // World position, so the offset of the subject's parent is included: local (1, 0, 0) under (0,
    // 50, 0) reads (1, 50, 0).
    Vec3 subject() { return tw.at("subParent/sub")->transform().position(); }
};

// Shared base that tests copy before adding their own settings.
const json kAllAxes = {{"copyX", true}, {"copyY", true}, {"copyZ", true}};

} // namespace

TEST(mimicPosition, ApproachesTheGoalAtTheChosenRate) {
    // Goal (0, 0, 10) from the origin, fixed steps of 0.02 s.
    struct Case {
        const char* name;
        bool lerp;
        float speed;
        int steps;
        float z;
    };
    // Proportional steps take a share of what is left: 1 % of 10 is 0.1, then 1 % of 9.9 is 0.099.
    // Constant steps are 5 * 0.02 = 0.1, so 100 of them cover the 10 units exactly, and 120 would
    // reach 12 if the goal did not stop them. A proportional factor above 1 must likewise land on
    // 10, not beyond it.
    const Case cases[] = {
        {"proportional 5 closes 1 % per step", true, 5, 1, 0.1f},
        {"proportional 5, two steps", true, 5, 2, 0.1f + 0.099f},
        {"proportional factor above 1 lands", true, 1000, 1, 10.0f},
        {"constant 5 moves 0.1 per step", false, 5, 1, 0.1f},
        {"constant 5 after 100 steps is on the goal", false, 5, 100, 10.0f},
        {"constant 5 stays on the goal", false, 5, 120, 10.0f},
        {"proportional 0 never moves", true, 0, 10, 0.0f},
        {"constant 0 never moves", false, 0, 10, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json fields = kAllAxes;
        fields["useLerpElseMoveTowards"] = c.lerp;
        fields["transitionSpeed"] = c.speed;
        Mimic m(fields, {0, 0, 10}, {0, 0, 0});
        m.tw.steps(c.steps);
        expectVec(m.subject(), {0, 0, c.z}, 1e-4f);
        // The current target matches the subject after the step, while the final target is the
        // full goal from the first step on, even at speed 0.
        expectVec(m.mimic->currentTargetPosition, {0, 0, c.z}, 1e-4f);
        expectVec(m.mimic->finalTargetPosition, {0, 0, 10}, kTolerance);
    }
}

// An axis that is not copied takes its goal from the subject itself, so (5, 7, 9) onto (1, 2, 3)
// with only Y copied gives (1, 7, 3). Speed 1000 lands in one step, which keeps the approach out
// of the result.
TEST(mimicPosition, FollowsOnlyTheCopiedAxes) {
    Mimic onlyY({{"copyY", true}, {"useLerpElseMoveTowards", true}, {"transitionSpeed", 1000}}, {5, 7, 9}, {1, 2, 3});
    onlyY.tw.steps(1);
    expectVec(onlyY.subject(), {1, 7, 3}, kTolerance);
    // Moving the reference between steps shows that the goal is read again on each step, not kept
    // from the start.
    onlyY.tw.at("refParent/ref")->transform().setPosition({5, -4, 9});
    onlyY.tw.steps(1);
    expectVec(onlyY.subject(), {1, -4, 3}, kTolerance);

    // With no axis copied the goal is the subject's own position, so even the fastest approach
    // leaves it in place.
    Mimic none({{"useLerpElseMoveTowards", true}, {"transitionSpeed", 1000}}, {5, 7, 9}, {1, 2, 3});
    none.tw.steps(3);
    expectVec(none.subject(), {1, 2, 3}, kTolerance);
    expectVec(none.mimic->finalTargetPosition, {1, 2, 3}, kTolerance);
}

// The reference is at world (101, 0, 0) and local (1, 0, 0). The copy flag picks which of the two
// is read, and the paste flag picks whether that same number is written as world or local. Writing
// 101 as local under a parent at (0, 50, 0) therefore puts the subject at world (101, 50, 0),
// while writing it as world drops the parent's 50.
TEST(mimicPosition, SpacesAreUsedWithoutConversion) {
    struct Case {
        const char* name;
        bool copyLocal, pasteLocal;
        Vec3 subjectWorld;
    };
    // Reference at local (1, 0, 0) under (100, 0, 0); subject's parent at (0, 50, 0).
    const Case cases[] = {
        {"world to world", false, false, {101, 0, 0}},
        {"local read as world", true, false, {1, 0, 0}},
        {"world written as local", false, true, {101, 50, 0}},
        {"local to local", true, true, {1, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json fields = kAllAxes;
        fields["useLerpElseMoveTowards"] = true;
        fields["transitionSpeed"] = 1000;
        fields["copyLocalData"] = c.copyLocal;
        fields["pasteToLocalData"] = c.pasteLocal;
        Mimic m(fields, {1, 0, 0}, {0, 0, 0}, {100, 0, 0}, {0, 50, 0});
        m.tw.steps(1);
        expectVec(m.subject(), c.subjectWorld, kTolerance);
    }
}

// Three constant steps of 0.1 give 0.3, the five disabled ones add nothing, and the next enabled
// step gives 0.4. Catching up on the missed time would show as 0.9. The approach is left at its
// default, and 0.3 fits only the constant one: the proportional one would be at about 0.297.
TEST(mimicPosition, DisabledStopsFollowingWhereTheLastStepLeftIt) {
    Mimic m({{"copyZ", true}, {"transitionSpeed", 5}}, {0, 0, 10}, {0, 0, 0});
    m.tw.steps(3);
    m.mimic->setEnabled(false);
    m.tw.steps(5);
    expectVec(m.subject(), {0, 0, 0.3f}, 1e-4f);
    m.mimic->setEnabled(true);
    m.tw.steps(1);
    expectVec(m.subject(), {0, 0, 0.4f}, 1e-4f);
}

// No referenceObject is given. The scene must still load, and X, the one copied axis, must not
// drift over the three steps.
TEST(mimicPosition, MissingObjectSkipsTheStep) {
    TestWorld tw;
    json objs = json::array(
        {object("sub", {1, 2, 3}),
         object("mimic", {},
                json::array({component("mimicPosition",
                                       {{"subjectObject", "sub"}, {"copyX", true}, {"transitionSpeed", 5}})}))});
    ASSERT_TRUE(tw.load(scene(objs)));
    tw.steps(3);
    expectVec(tw.at("sub")->transform().position(), {1, 2, 3}, kTolerance);
}
