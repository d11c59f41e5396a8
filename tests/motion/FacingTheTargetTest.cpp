// FacingTheTarget: facing on chosen axes, the inclusive limit box, the turn rate, retargeting,
// the degenerate cases and the edit-mode preview.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "motion/FacingTheTarget.hpp"
#include "motion/MotionScene.hpp"
#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

using namespace motion_test;
using eng::Vec3;
using testing_support::TestWorld;

namespace {

using testing_support::expectVec;

// Passed to the frames explicitly, because the turn made in one frame depends on its length.
constexpr float kFrame = 1.0f / 60.0f;

// Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN,
// hence the clamp. Neither argument may be a zero vector, since it could not be normalized.
float degreesBetween(const Vec3& a, const Vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// An object "eye" at eyeAt with the component, and a target "t" at targetAt.
struct Facing {
    TestWorld tw;
    FacingTheTarget* face = nullptr;

    // Facing is switched on and aimed at "t" unless the fields say otherwise; an explicit null
    // target is kept. Edit mode is set before the load so that the component never runs in the
    // wrong mode.
    Facing(json fields, const Vec3& targetAt, const Vec3& eyeAt = Vec3(0.0f), bool editMode = false) {
        if (!fields.contains("target")) fields["target"] = "t";
        if (!fields.contains("faceTheTarget")) fields["faceTheTarget"] = true;
        tw.world.setEditMode(editMode);
        json objs = json::array({object("t", targetAt),
                                 object("eye", eyeAt, json::array({component("FacingTheTarget", std::move(fields))}))});
        EXPECT_TRUE(tw.load(scene(objs))) << (tw.errors.empty() ? "" : tw.errors.front());
        face = tw.at("eye")->getComponent<FacingTheTarget>();
    }
    Vec3 forward() { return tw.at("eye")->transform().forward(); }
    void moveTarget(const Vec3& p) { tw.at("t")->transform().setPosition(p); }
};

const json kFlat = {{"faceX", true}, {"faceZ", true}};

} // namespace

// The offset to the target is (10, 10, 0). With y not faced it shrinks to (10, 0, 0), a level look
// along x; with y faced the view tilts up by 45 degrees.
TEST(FacingTheTarget, FacesTheTargetOnTheFacedAxesOnly) {
    Facing flat(kFlat, {10, 10, 0});
    flat.tw.frames(1, kFrame);
    expectVec(flat.forward(), {1, 0, 0}); // above the object: no tilt, a turn about y only

    json all = kFlat;
    all["faceY"] = true;
    Facing tilted(all, {10, 10, 0});
    tilted.tw.frames(1, kFrame);
    expectVec(tilted.forward(), glm::normalize(Vec3(1, 1, 0)));
}

TEST(FacingTheTarget, MasterSwitchOffKeepsTheRotation) {
    json fields = kFlat;
    fields["faceTheTarget"] = false;
    Facing f(fields, {10, 0, 0});
    f.tw.frames(3, kFrame);
    expectVec(f.forward(), {0, 0, 1});
}

TEST(FacingTheTarget, LimitBoxIsInclusive) {
    struct Case {
        float targetX;
        bool turns;
    };
    // The bounds themselves count as inside, so exactly 5 and -5 turn while 5.01 and -5.01 do not.
    // Without a turn the view stays at the unrotated (0, 0, 1).
    const Case cases[] = {{5.0f, true}, {-5.0f, true}, {0.5f, true}, {5.01f, false}, {-5.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetX);
        json fields = kFlat;
        fields["faceInLimitationX"] = true;
        fields["minLimits"] = vec({-5, 0, 0});
        fields["maxLimits"] = vec({5, 0, 0});
        Facing f(fields, {c.targetX, 0, 0});
        f.tw.frames(1, kFrame);
        EXPECT_EQ(f.face->checkLimits(), c.turns);
        expectVec(f.forward(), c.turns ? Vec3(c.targetX > 0 ? 1.0f : -1.0f, 0, 0) : Vec3(0, 0, 1));
    }
}

// Only z is limited, so x = 10 is accepted although both x limits are 0. Moving to z = 10 leaves
// the box, and the object holds its last view instead of returning to its start rotation.
TEST(FacingTheTarget, LeavingTheBoxKeepsTheLastRotation) {
    json fields = kFlat;
    fields["faceInLimitationZ"] = true;
    fields["minLimits"] = vec({0, 0, -1});
    fields["maxLimits"] = vec({0, 0, 1});
    Facing f(fields, {10, 0, 0});
    f.tw.frames(1, kFrame);
    expectVec(f.forward(), {1, 0, 0});
    f.moveTarget({0, 0, 10}); // outside on z: no more turning
    f.tw.frames(2, kFrame);
    expectVec(f.forward(), {1, 0, 0});
}

TEST(FacingTheTarget, StartPutsTheLimitsInOrderAndOffsetsThem) {
    // Ordering works per axis: x is swapped from 5 and -5, while y is already in order and stays 1
    // and 2.
    Facing swapped({{"minLimits", vec({5, 1, 0})}, {"maxLimits", vec({-5, 2, 0})}}, {});
    swapped.tw.frames(1, kFrame);
    expectVec(swapped.face->limitMin(), {-5, 1, 0});
    expectVec(swapped.face->limitMax(), {5, 2, 0});

    json fields = kFlat;
    fields["addSelfPosition"] = true;
    fields["faceInLimitationX"] = true;
    fields["minLimits"] = vec({-2, 0, 0});
    fields["maxLimits"] = vec({2, 0, 0});
    Facing relative(fields, {11, 0, 5}, {10, 0, 0});
    relative.tw.frames(1, kFrame);
    expectVec(relative.face->limitMin(), {8, 0, 0});
    expectVec(relative.face->limitMax(), {12, 0, 0});
    // A box that followed the object would now span -2 to 2 and reject the target at x = 11. The
    // fixed box of 8 to 12 still accepts it.
    relative.tw.at("eye")->transform().setPosition({0, 0, 0}); // the box stays where it was fixed
    relative.tw.frames(1, kFrame);
    EXPECT_TRUE(relative.face->checkLimits());
    // x = 1 is near the moved object but outside the fixed box. No frame runs in between, so
    // checkLimits reads the target's current position.
    relative.moveTarget({1, 0, 5});
    EXPECT_FALSE(relative.face->checkLimits());
}

TEST(FacingTheTarget, TurnRateIsTurnSpeedTimesFrameTime) {
    // The default speed completes the quarter turn in a single frame, which the tight tolerance
    // confirms.
    Facing snap(kFlat, {10, 0, 0});
    snap.tw.frames(1, kFrame);
    expectVec(snap.forward(), {1, 0, 0}, 1e-6f);

    json slow = kFlat;
    slow["turn_speed"] = 3;
    Facing f(slow, {10, 0, 0});
    f.tw.frames(1, kFrame); // factor 3 / 60: one twentieth of 90 degrees
    EXPECT_NEAR(degreesBetween(f.forward(), {0, 0, 1}), 4.5f, 1e-2f);
    f.tw.frames(1, kFrame); // one twentieth of what remains
    // Each frame covers a share of the remaining angle, so the steps shrink: 4.5 degrees first,
    // then 85.5 / 20 = 4.275, for 8.775 in total.
    EXPECT_NEAR(degreesBetween(f.forward(), {0, 0, 1}), 4.5f + 85.5f / 20.0f, 1e-2f);
}

TEST(FacingTheTarget, NewTargetTakesEffectOnTheNextFrame) {
    Facing f(kFlat, {10, 0, 0});
    f.tw.frames(1, kFrame);
    auto& other = f.tw.world.createObject("other");
    other.transform().setPosition({-10, 0, 0});
    // The reference is replaced while running, so the component has to look up its target again
    // each frame instead of holding on to the first one.
    f.face->target = other.ref();
    f.tw.frames(1, kFrame);
    expectVec(f.forward(), {-1, 0, 0});
}

TEST(FacingTheTarget, NoDirectionOrNoTargetKeepsTheRotation) {
    Facing same(kFlat, {0, 7, 0}); // straight above, y not faced: a zero direction
    // A starting turn of 30 degrees lets the test tell a kept rotation from one reset to zero.
    same.tw.at("eye")->transform().setEulerAngles({0, 30, 0});
    same.tw.frames(2, kFrame);
    EXPECT_NEAR(same.tw.at("eye")->transform().eulerAngles().y, 30.0f, 1e-3f);

    json unset = kFlat;
    unset["target"] = nullptr;
    Facing none(unset, {10, 0, 0});
    none.tw.frames(2, kFrame);
    expectVec(none.forward(), {0, 0, 1});
}

// The shift by the object's x of 10 turns -2 and 2 into 8 and 12. Repeating it on every drawing
// would give 28 and 32 after three frames. The target at x = 20 lies outside the box but is still
// faced, because no axis is limited.
TEST(FacingTheTarget, EditorPreviewFacesAndFixesTheLimitsOnce) {
    json fields = kFlat;
    fields["faceInEditor"] = true;
    fields["addSelfPosition"] = true;
    fields["minLimits"] = vec({-2, 0, 0});
    fields["maxLimits"] = vec({2, 0, 0});
    Facing f(fields, {20, 0, 0}, {10, 0, 0}, true);
    f.tw.frames(3);
    expectVec(f.forward(), {1, 0, 0});
    expectVec(f.face->limitMin(), {8, 0, 0}); // shifted once per load, not per drawing
    expectVec(f.face->limitMax(), {12, 0, 0});
    EXPECT_TRUE(f.face->faceInEditor);

    // faceTheTarget is on here through the helper's default, so this shows that it does not turn
    // the object in edit mode without faceInEditor.
    json off = kFlat;
    Facing idle(off, {10, 0, 0}, {}, true);
    idle.tw.frames(2);
    expectVec(idle.forward(), {0, 0, 1});
}
