// Canvas placement on the screen and the scale factor that follows a reference resolution.
#include "platform/Canvas.hpp"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

using eng::Vec2;
using eng::Vec3;
using testing_support::TestWorld;

// Checks that a root canvas places and scales itself from the screen size, and that a bad scale
// factor stops the load. Each test loads a small scene, runs a frame where the screen or a
// reference resolution matters, and reads the result from the transform and the canvas.
TEST(Canvas, SitsAtTheScreenCentreScaledAndFollowsTheScreen) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[{"name":"Canvas","position":[7,7,7],"rotation":[0,30,0],
        "components":[{"class":"Canvas","scaleFactor":2}],
        "children":[{"name":"Nested","position":[5,6,0],"components":[{"class":"Canvas"}]}]}]})"));
    eng::Transform& t = tw.at("Canvas")->transform();
    // The position and rotation given in the scene are replaced by the screen centre and no
    // rotation, and this already holds after the load, before a frame has run.
    EXPECT_EQ(t.position(), Vec3(540, 960, 0));
    EXPECT_EQ(t.localScale(), Vec3(2.0f));
    EXPECT_NEAR(glm::length(t.eulerAngles() - Vec3(0.0f)), 0.0f, 1e-4f);
    // A nested canvas is a plain part of its root's overlay.
    EXPECT_EQ(tw.at("Canvas/Nested")->transform().localPosition(), Vec3(5, 6, 0));

    tw.world.input().setScreenSize({720, 1280});
    tw.frames(1);
    EXPECT_EQ(t.position(), Vec3(360, 640, 0));
    // The size is in canvas units, the screen divided by the scale: 720 / 2 by 1280 / 2.
    EXPECT_EQ(tw.at("Canvas")->getComponent<eng::Canvas>()->size(), Vec2(360, 640));
}

TEST(Canvas, ScaleFactorFollowsTheReferenceResolution) {
    struct Case {
        Vec2 screen, reference;
        float match, scale;
    };
    // Match 0 takes the width ratio and match 1 the height ratio. In between they blend as powers:
    // ratios 1 and 2 at 0.5 give the square root of 2, where a plain average would give 1.5.
    const Case cases[] = {
        {{1080, 1920}, {540, 960}, 0.0f, 2.0f},  {{1080, 1920}, {1080, 960}, 1.0f, 2.0f},
        {{1080, 1920}, {1080, 960}, 0.0f, 1.0f}, {{1080, 1920}, {1080, 960}, 0.5f, std::sqrt(2.0f)},
        {{540, 960}, {1080, 1920}, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        TestWorld tw;
        tw.world.input().setScreenSize(c.screen);
        std::string scene = R"({"objects":[{"name":"Canvas","components":[{"class":"Canvas","referenceResolution":[)" +
            std::to_string(c.reference.x) + "," + std::to_string(c.reference.y) + R"(],"matchWidthOrHeight":)" +
            std::to_string(c.match) + "}]}]}";
        ASSERT_TRUE(tw.load(scene));
        tw.frames(1);
        auto* canvas = tw.at("Canvas")->getComponent<eng::Canvas>();
        // The computed scale is written back to scaleFactor as well as to the transform.
        EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_NEAR(tw.at("Canvas")->transform().localScale().x, c.scale, 1e-5f);
    }
}

TEST(Canvas, NonPositiveScaleFactorIsRejectedAtLoad) {
    TestWorld tw;
    EXPECT_FALSE(tw.load(R"({"objects":[{"name":"UI","components":[{"class":"Canvas","scaleFactor":0}]}]})"));
    // The next line indexes the list, so the test has to stop here if it is empty.
    ASSERT_EQ(tw.errors.size(), 1u);
    EXPECT_NE(tw.errors[0].find("UI: Canvas: scaleFactor must be positive"), std::string::npos) << tw.errors[0];
}

} // namespace
