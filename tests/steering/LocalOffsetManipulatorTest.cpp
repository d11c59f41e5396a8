// Touch offset steering: the drag-to-offset mapping, limits and anchor renewal, the axis and
// input choices, the return to centre, and the scene contract. The screen is 1080 pixels
// wide, so with the defaults 10.8 pixels of drag move the object 0.1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Transform.hpp"
#include "steering/LocalOffsetManipulator.hpp"
#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;

using eng::Vec2;
using eng::Vec3;
using testing_support::TestWorld;

constexpr float kOnePercent = 10.8f; // pixels: 1 % of the 1080-pixel width

// A steered child under a moved parent; settings are extra JSON members of the component.
struct Steering {
    TestWorld t;
    eng::GameObject* obj = nullptr;
    LocalOffsetManipulator* lom = nullptr;

    // The parent sits away from the origin, so local and world positions differ and a mix-up of
    // the two would show in the results. Settings come without a leading comma, which is added
    // here when there are any.
    explicit Steering(const std::string& settings, Vec3 start = Vec3(0.0f)) {
        std::string scene =
            R"({"objects":[{"name":"Parent","position":[5,1,2],"children":[{"name":"Steered","position":[)" +
            eng::formatFloat(start.x) + "," + eng::formatFloat(start.y) + "," + eng::formatFloat(start.z) +
            R"(],"components":[{"class":"LocalOffsetManipulator")" + (settings.empty() ? "" : "," + settings) +
            "}]}]}]}";
        EXPECT_TRUE(t.load(scene)) << (t.errors.empty() ? "" : t.errors.back());
        obj = t.at("Parent/Steered");
        lom = obj->getComponent<LocalOffsetManipulator>();
        t.steps(1); // start-up
    }
    // Queued input needs a step to be taken up, so the helpers run one fixed step after queuing
    // and the object can be read straight after the call.
    void down(Vec2 p) {
        t.world.input().queueDown(p);
        t.steps(1);
    }
    void moveTo(Vec2 p) {
        t.world.input().queueMove(p);
        t.steps(1);
    }
    void up() {
        t.world.input().queueUp();
        t.steps(1);
    }
    // Presses at the first point and drags through the rest, one fixed step each.
    void drag(const std::vector<Vec2>& points) {
        down(points.front());
        for (size_t i = 1; i < points.size(); ++i) moveTo(points[i]);
    }
    Vec3 local() const { return obj->transform().localPosition(); }
};

TEST(LocalOffsetManipulator, DragMapsToTheChosenAxis) {
    struct Case {
        const char* name;
        const char* settings;
        std::vector<Vec2> drag;
        Vec3 expected;
    };
    const float r = 540.0f + kOnePercent, l = 540.0f - kOnePercent;
    // The drag in percent of the width, divided by basePixelPercent and times worldEquivalent,
    // gives the offset: 4 / 2 x 0.5 = 1.0 in the bigger-step case. With the span taken from the
    // limits, 972 / 1080 x 4 = 3.6, which may pass 2 because useWorldLimit is off. With it on, a
    // drag of 460 pixels would give about 4.26 and is held at 2. The vertical case also moves 160
    // pixels sideways, and these count for nothing.
    const Case cases[] = {
        {"defaults, rightward", "", {{540, 900}, {r, 900}}, {0.1f, 0, 0}},
        {"defaults, leftward", "", {{540, 900}, {l, 900}}, {-0.1f, 0, 0}},
        {"defaults, right then left past the start", "", {{540, 900}, {r, 900}, {l, 900}}, {-0.1f, 0, 0}},
        {"reversed", R"("reverseControls":true)", {{540, 900}, {r, 900}}, {-0.1f, 0, 0}},
        {"vertical input, width-based step",
         R"("inputHorizontalElseVertical":false)",
         {{540, 900}, {700, 900 + kOnePercent}},
         {0.1f, 0, 0}},
        {"capital X", R"("worldAxis":"X")", {{540, 900}, {r, 900}}, {0.1f, 0, 0}},
        {"y axis", R"("worldAxis":"y")", {{540, 900}, {r, 900}}, {0, 0.1f, 0}},
        {"capital Z", R"("worldAxis":"Z")", {{540, 900}, {r, 900}}, {0, 0, 0.1f}},
        {"unknown axis letter", R"("worldAxis":"q")", {{540, 900}, {r, 900}}, {0, 0, 0}},
        {"bigger world step",
         R"("worldEquivalent":0.5,"basePixelPercent":2)",
         {{540, 900}, {540 + 4 * kOnePercent, 900}},
         {1.0f, 0, 0}},
        {"screen span from limits: 972 pixels give 3.6, not 4",
         R"("makeScreenMaxEqualsToLimits":true,"limitMinMax":[-2,2])",
         {{54, 900}, {1026, 900}},
         {3.6f, 0, 0}},
        {"screen span from equal limits moves nothing",
         R"("makeScreenMaxEqualsToLimits":true,"limitMinMax":[1,1])",
         {{54, 900}, {1026, 900}},
         {0, 0, 0}},
        {"limits entered backwards are put in order (max)",
         R"("useWorldLimit":true,"limitMinMax":[2,-2])",
         {{540, 900}, {1000, 900}},
         {2, 0, 0}},
        {"limits entered backwards are put in order (min)",
         R"("useWorldLimit":true,"limitMinMax":[2,-2])",
         {{540, 900}, {40, 900}},
         {-2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Steering s(c.settings);
        s.drag(c.drag);
        expectVec(s.local(), c.expected);
    }
}

TEST(LocalOffsetManipulator, WithoutLimitsTheAnchorIsRenewedAfterEveryMove) {
    Steering s("");
    s.drag({{540, 900}, {540 + kOnePercent, 900}});
    s.obj->transform().setLocalPosition(Vec3(5.0f, 0.0f, 0.0f));
    s.t.steps(3); // the finger rests: nothing is written, another party's move stays
    expectVec(s.local(), {5, 0, 0});
    // The next move counts from the value renewed at the end of the last move.
    s.moveTo({540 + 2 * kOnePercent, 900});
    // 0.1 from the end of the first move plus 0.1 for this one; the 5 written in between is
    // replaced, not added to.
    expectVec(s.local(), {0.2f, 0, 0});
}

TEST(LocalOffsetManipulator, HeldAtTheMaximumUntilThePointerReturnsWhereItWasReached) {
    Steering s(R"("useWorldLimit":true,"limitMinMax":[-2,2])");
    // 25 % asks for 2.5 and is held at 2, which the pointer passed at 20 %. The start of the drag
    // stays the reference: 22 % still asks for 2.2, so the object comes back only below 20 %, to
    // 1.9 at 19 %.
    s.drag({{540, 900}, {540 + 25 * kOnePercent, 900}});
    expectVec(s.local(), {2, 0, 0});
    s.moveTo({540 + 22 * kOnePercent, 900}); // back, but not yet past where 2 was reached
    expectVec(s.local(), {2, 0, 0});
    s.moveTo({540 + 19 * kOnePercent, 900});
    expectVec(s.local(), {1.9f, 0, 0});
}

TEST(LocalOffsetManipulator, OutsideTheLimitsAnOutwardDragMovesNothing) {
    const float start = 540.0f, out = 540 + 10 * kOnePercent;
    {
        SCOPED_TRACE("wasted touch discarded: the anchor follows the pointer outward");
        Steering s(R"("useWorldLimit":true,"limitMinMax":[-2,2])", {3, 0, 0});
        s.drag({{start, 900}, {out, 900}});
        expectVec(s.local(), {3, 0, 0});
        // One percent inward from the renewed anchor asks for 3 - 0.1 = 2.9, which is then
        // clamped, so the object jumps to the limit at 2.
        s.moveTo({out - kOnePercent, 900}); // first inward movement
        expectVec(s.local(), {2, 0, 0});
    }
    {
        SCOPED_TRACE("wasted touch allowed: nothing until back past the touch start");
        Steering s(R"("useWorldLimit":true,"limitMinMax":[-2,2],"allowWastedTouch":true)", {3, 0, 0});
        // The last move goes inward, but at 9 % it is still on the outward side of the touch
        // start, which remains the anchor here.
        s.drag({{start, 900}, {out, 900}, {out - kOnePercent, 900}});
        expectVec(s.local(), {3, 0, 0});
        s.moveTo({start - kOnePercent, 900});
        expectVec(s.local(), {2, 0, 0});
    }
}

// A press without a drag leaves the position as it was in all three cases, so currentAxisMust is
// the only sign of whether the start value was written back. It stays 0 unless the limit is on and
// the start lies inside it.
TEST(LocalOffsetManipulator, DragStartWritesBackOnlyWithinActiveLimits) {
    struct Case {
        const char* name;
        const char* settings;
        float x;
        float expectedAxisMust;
    };
    const Case cases[] = {
        {"limit on, within", R"("useWorldLimit":true,"limitMinMax":[-2,2])", 0.7f, 0.7f},
        {"limit off", "", 0.7f, 0.0f},
        {"limit on, outside", R"("useWorldLimit":true,"limitMinMax":[-2,2])", 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Steering s(c.settings, {c.x, 0, 0});
        s.down({540, 900});
        EXPECT_FLOAT_EQ(s.lom->currentAxisMust, c.expectedAxisMust);
        expectVec(s.local(), {c.x, 0, 0});
    }
}

TEST(LocalOffsetManipulator, NewTouchTakesANewAnchor) {
    Steering s("");
    s.drag({{540, 900}, {540 + kOnePercent, 900}});
    s.up();
    // Measured from the first touch, the jump of about 440 pixels to the left would send the
    // object near -4; a fresh anchor at 100 adds just another 0.1.
    s.drag({{100, 900}, {100 + kOnePercent, 900}}); // far from the old anchor
    expectVec(s.local(), {0.2f, 0, 0});
}

TEST(LocalOffsetManipulator, ReturnToCentreWithAFingerHeldThenStops) {
    Steering s(R"("useWorldLimit":true,"limitMinMax":[-2,2])");
    s.drag({{540, 900}, {540 + 10 * kOnePercent, 900}});
    expectVec(s.local(), {1, 0, 0});
    // The return runs on fixed steps with the finger still down. After 50 steps it is under way,
    // and by 50 + 1 + 60 = 111 steps, 2.22 s, it has ended.
    s.lom->autoReturnCenter();
    s.t.steps(50); // one second
    EXPECT_GT(s.local().x, 0.0f);
    EXPECT_LT(s.local().x, 1.0f);
    // As steering, this pointer position would ask for more than 2 and be held at the limit;
    // staying under 1 shows that the return wins over the drag.
    s.moveTo({1000, 900}); // whatever the finger does
    EXPECT_LT(s.local().x, 1.0f);
    s.t.steps(60);
    EXPECT_NEAR(s.local().x, 0.0f, 1e-3f);
    EXPECT_FALSE(s.lom->working);
    EXPECT_FALSE(s.lom->returnToCenter);
    s.moveTo({100, 900}); // stopped: drags do nothing now
    EXPECT_NEAR(s.local().x, 0.0f, 1e-3f);
}

TEST(LocalOffsetManipulator, ReturnToCentreWithoutAFingerLeavesTheObjectAndStillStops) {
    Steering s("");
    s.drag({{540, 900}, {540 + 10 * kOnePercent, 900}});
    s.up();
    s.lom->autoReturnCenter();
    // 110 steps are 2.2 s. Without a touch the return writes no position, so the object stays at
    // 1, yet it still runs to its end and clears working.
    s.t.steps(110);
    expectVec(s.local(), {1, 0, 0});
    EXPECT_FALSE(s.lom->working);
}

TEST(LocalOffsetManipulator, DisabledMidDragMovesNoFurther) {
    Steering s("");
    s.drag({{540, 900}, {540 + kOnePercent, 900}});
    s.lom->setEnabled(false);
    s.moveTo({540 + 5 * kOnePercent, 900});
    expectVec(s.local(), {0.1f, 0, 0});
}

TEST(LocalOffsetManipulator, BadStepOrLimitsAreRejectedAtLoad) {
    struct Case {
        const char* settings;
        const char* message;
    };
    const Case cases[] = {
        {R"("basePixelPercent":0)", "basePixelPercent must be greater than 0"},
        {R"("basePixelPercent":-1)", "basePixelPercent must be greater than 0"},
        {R"("limitMinMax":[1])", "limitMinMax must hold exactly two values"},
        {R"("limitMinMax":[1,2,3])", "limitMinMax must hold exactly two values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        TestWorld t;
        // Built without Steering, which expects its load to succeed; here a bad setting has to
        // fail the load itself rather than show up at the first drag.
        EXPECT_FALSE(t.load(std::string(R"({"objects":[{"name":"S","components":[{"class":"LocalOffsetManipulator",)") +
                            c.settings + "}]}]}"));
        // Calling back() on an empty list is undefined, so the test stops here if no error was
        // recorded.
        ASSERT_FALSE(t.errors.empty());
        EXPECT_NE(t.errors.back().find(c.message), std::string::npos) << t.errors.back();
    }
}

} // namespace
