// The one-axis manipulator: local or world axis, limits from marker objects, the incremental
// move (whole base steps or more, dropped at a limit, new anchor after each), the rates with
// extraFActor, and switching off and on in mid-drag. One fixed step per frame.
#include "steering/oneAxisManipulator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

constexpr float kPointerY = 500.0f;

// "Mover" under "Parent" (at x 10, scale 2), with the manipulator; markers at root.
struct Drag {
    testing_support::TestWorld tw;
    oneAxisManipulator* m = nullptr;
    explicit Drag(const std::string& fields, float startLocalX = 0.0f, float screenWidth = 1000.0f,
                  const std::string& markers = "") {
        tw.world.input().setScreenSize({screenWidth, 1920.0f});
        std::string scene = R"({"objects":[{"name":"Parent","position":[10,0,0],"scale":[2,1,1],"children":[
            {"name":"Mover","position":[)" +
            std::to_string(startLocalX) + R"(,0,0],"components":[
              {"class":"oneAxisManipulator")" +
            (fields.empty() ? "" : "," + fields) + "}]}]}" + (markers.empty() ? "" : "," + markers) + "]}";
        EXPECT_TRUE(tw.load(scene)) << (tw.errors.empty() ? "" : tw.errors.back());
        m = mover().getComponent<oneAxisManipulator>();
        tw.steps(1);
    }
    eng::GameObject& mover() { return *tw.at("Parent/Mover"); }
    float worldX() { return mover().transform().position().x; }
    float localX() { return mover().transform().localPosition().x; }
    void press(float x) {
        tw.world.input().queueDown({x, kPointerY});
        tw.steps(1);
    }
    void to(float x) {
        tw.world.input().queueMove({x, kPointerY});
        tw.steps(1);
    }
    void release() {
        tw.world.input().queueUp();
        tw.steps(1);
    }
};

TEST(oneAxisManipulator, DrivesTheWorldOrTheLocalCoordinate) {
    const struct {
        const char* name;
        std::string fields;
        float worldX, localX; // after a 100-pixel drag: ten base steps of 0.1
    } cases[] = {
        {"world", "", 11.0f, 0.5f},
        {"local", R"("effectLocal":true)", 12.0f, 1.0f},
        {"world limits are world values", R"("useWorldLimit":true,"limitMinMax":[9,10.5])", 10.5f, 0.25f},
        {"local limits are local values", R"("effectLocal":true,"useWorldLimit":true,"limitMinMax":[-1,0.5])", 11.0f,
         0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drag d(c.fields);
        d.press(500);
        d.to(600);
        EXPECT_NEAR(d.worldX(), c.worldX, 1e-4f);
        EXPECT_NEAR(d.localX(), c.localX, 1e-4f);
    }
}

TEST(oneAxisManipulator, TakesItsLimitsFromTheMarkersInOrder) {
    const struct { float maxMarker, minMarker; } cases[] = {{4.0f, -4.0f}, {-4.0f, 4.0f}};
    for (auto c : cases) {
        const std::string markers = R"({"name":"Max","id":"max","position":[)" + std::to_string(c.maxMarker) +
            R"(,0,0]},{"name":"Min","id":"min","position":[)" + std::to_string(c.minMarker) + ",0,0]}";
        Drag d(R"("useWorldLimit":true,"maxLimitExample":"max","minLimitExample":"min")", -5.0f, 1000.0f, markers);
        // The mover starts at world x 0; a long drag either way stops at the limits.
        d.press(500);
        d.to(1000);
        EXPECT_NEAR(d.worldX(), 4.0f, 1e-4f);
        d.to(0);
        EXPECT_NEAR(d.worldX(), -4.0f, 1e-4f);
    }
}

TEST(oneAxisManipulator, IncrementalMovesTakeWholeBaseStepsWithinTheLimits) {
    // World axis, 10 pixels per base step of 0.1, the mover at world x `start`.
    const struct {
        const char* name;
        std::string fields;
        float start;
        std::vector<float> pointer; // one fixed step each, the first the press
        float end;
    } cases[] = {
        {"25 px at once", R"("useWorldLimit":true,"limitMinMax":[-2,2])", 0.0f, {500, 525}, 0.25f},
        {"9 px in all", R"("useWorldLimit":true,"limitMinMax":[-2,2])", 0.0f, {500, 503, 506, 509}, 0.0f},
        {"3 px a step", R"("useWorldLimit":true,"limitMinMax":[-2,2])", 0.0f, {500, 503, 506, 509, 512}, 0.12f},
        {"a step past the limit is dropped", R"("useWorldLimit":true,"limitMinMax":[-2,2])", 1.95f, {500, 510}, 1.95f},
        {"and the anchor taken anew", R"("useWorldLimit":true,"limitMinMax":[-2,2])", 1.95f, {500, 510, 500}, 1.85f},
        {"limits apply without useWorldLimit",
         R"("limitMinMax":[-2,2],"allowWastedTouch":true)",
         1.95f,
         {500, 510},
         1.95f},
        {"default limits: no step", "", 0.0f, {500, 510}, 0.0f},
        {"default limits: landing on 0", "", -0.5f, {500, 550}, 0.0f},
        {"no limit test: anchor renewed every moved step", R"("limitMinMax":[-2,2])", 0.0f, {500, 505, 510, 515}, 0.0f},
        {"wasted touch kept", R"("limitMinMax":[-2,2],"allowWastedTouch":true)", 0.0f, {500, 505, 510, 515}, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drag d(R"("onlyMoverElseExtraFactor":false)" + (c.fields.empty() ? "" : "," + c.fields),
               (c.start - 10.0f) / 2.0f);
        d.press(c.pointer.front());
        for (size_t i = 1; i < c.pointer.size(); ++i) d.to(c.pointer[i]);
        EXPECT_NEAR(d.worldX(), c.end, 1e-4f);
    }
}

TEST(oneAxisManipulator, ScreenWideLimitsScaleByTheExtraFactor) {
    // 1080 pixels, 1 % base steps, limits [-2, 2]: 0.04 per step, times 2.
    Drag d(R"("makeScreenMaxEqualsToLimits":true,"extraFActor":2,"limitMinMax":[-2,2])", -5.0f, 1080.0f);
    d.press(540);
    d.to(540 + 108); // ten base steps
    EXPECT_NEAR(d.worldX(), 0.8f, 1e-4f);
}

TEST(oneAxisManipulator, SwitchedOffInMidDragItStartsAFreshDragWhenOn) {
    Drag d("", -5.0f);
    d.press(500);
    d.to(520);
    EXPECT_NEAR(d.worldX(), 0.2f, 1e-4f);
    d.m->setOff();
    d.to(600);
    EXPECT_NEAR(d.worldX(), 0.2f, 1e-4f);
    d.m->setOn();
    d.to(600); // the finger still held: a new anchor here, no jump
    EXPECT_NEAR(d.worldX(), 0.2f, 1e-4f);
    d.to(610);
    EXPECT_NEAR(d.worldX(), 0.3f, 1e-4f);
    d.release();
    d.press(100); // the next touch anchors anew too
    d.to(110);
    EXPECT_NEAR(d.worldX(), 0.4f, 1e-4f);
}

} // namespace
