// Anchored positions against local and world positions: at load (inactive objects too), after
// writes through either side, through screen and anchor changes, and through template copies.
#include "platform/RectTransform.hpp"
#include "platform/Canvas.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;
constexpr float kTolerance = 1e-3f; // this file's default

using eng::Vec2;
using eng::Vec3;
using testing_support::TestWorld;

// Scale factor 2 on a 1080 x 1920 screen: the canvas is 540 x 960 units.
constexpr const char* kScene = R"({"objects":[
  {"name":"Canvas","components":[{"class":"Canvas","scaleFactor":2}],"children":[
    {"name":"Corner","components":[{"class":"RectTransform","anchor":[1,1],"anchoredPosition":[-50,-50],"size":[40,40]}]},
    {"name":"Hidden","active":false,"components":[{"class":"RectTransform","anchor":[0,0],"anchoredPosition":[10,20]}]},
    {"name":"Box","components":[{"class":"RectTransform"}],"children":[
      {"name":"Inner","components":[{"class":"RectTransform","anchor":[0,1],"anchoredPosition":[5,0]}]}]},
    {"name":"Icon","components":[{"class":"RectTransform","size":[30,30]}]}
  ]}]})";

eng::RectTransform& rectOf(TestWorld& tw, const char* path) { return *tw.at(path)->getComponent<eng::RectTransform>(); }

TEST(RectTransform, SceneAnchoredPositionPlacesTheObjectAtLoad) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene)) << tw.errors.front();
    struct Case {
        const char* path;
        Vec2 local;
    };
    const Case cases[] = {
        {"Canvas/Corner", {270 - 50, 480 - 50}},
        {"Canvas/Hidden", {-270 + 10, -480 + 20}}, // inactive: placed all the same
        {"Canvas/Box/Inner", {-50 + 5, 50}},       // anchored in its parent rect, not the canvas
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        expectVec(Vec2(tw.at(c.path)->transform().localPosition()), c.local, kTolerance);
    }
    expectVec(rectOf(tw, "Canvas/Corner").anchoredPosition(), {-50, -50}, kTolerance);
    // World positions are screen pixels: 100 pixels in from the top right corner.
    expectVec(Vec2(tw.at("Canvas/Corner")->transform().position()), {980, 1820}, kTolerance);
    eng::Rect r = rectOf(tw, "Canvas/Corner").screenRect();
    expectVec(r.min, {940, 1780}, kTolerance);
    expectVec(r.max, {1020, 1860}, kTolerance);
}

TEST(RectTransform, AnchoredPositionAndWorldPositionStayInStep) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene));
    auto& corner = rectOf(tw, "Canvas/Corner");
    corner.setAnchoredPosition({-100, -10});
    expectVec(Vec2(corner.transform().localPosition()), {170, 470}, kTolerance);
    expectVec(Vec2(corner.transform().position()), {540 + 340, 960 + 940}, kTolerance);
    // A tween or a script moving the world position moves the anchored position with it.
    corner.transform().setPosition(Vec3(100, 100, 0));
    expectVec(corner.anchoredPosition(), {(100 - 540) / 2.0f - 270, (100 - 960) / 2.0f - 480}, kTolerance);
    tw.frames(1);
    expectVec(Vec2(corner.transform().position()), {100, 100}, kTolerance); // the frame's layout keeps it
}

TEST(RectTransform, ScreenAndAnchorChangesKeepTheAnchoredPosition) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene));
    tw.world.input().setScreenSize({1000, 2000}); // canvas now 500 x 1000 units
    tw.frames(1);
    expectVec(rectOf(tw, "Canvas/Corner").anchoredPosition(), {-50, -50}, kTolerance);
    expectVec(Vec2(tw.at("Canvas/Corner")->transform().position()), {500 + 200 * 2, 1000 + 450 * 2}, kTolerance);
    expectVec(Vec2(tw.at("Canvas/Hidden")->transform().localPosition()), {-250 + 10, -500 + 20}, kTolerance);

    auto& corner = rectOf(tw, "Canvas/Corner");
    corner.setAnchor({0, 0});
    tw.frames(1);
    expectVec(corner.anchoredPosition(), {-50, -50}, kTolerance);
    expectVec(Vec2(corner.transform().localPosition()), {-250 - 50, -500 - 50}, kTolerance);
}

TEST(RectTransform, LayoutFollowsEachChangeItDependsOn) {
    // The layout is redone only when something it reads changed: each of these must be seen.
    struct Case {
        const char* what;
        void (*change)(TestWorld&);
        const char* path;
        Vec3 local;
    };
    const Case cases[] = {
        {"parent rect resized",
         [](TestWorld& tw) {
             rectOf(tw, "Canvas/Box").setSize({200, 100});
         },
         "Canvas/Box/Inner",
         {-100 + 5, 50, 0}},
        {"canvas scale written",
         [](TestWorld& tw) { tw.at("Canvas")->getComponent<eng::Canvas>()->scaleFactor = 4; },
         "Canvas/Corner",
         {135 - 50, 240 - 50, 0}},
        {"rect moved to another parent",
         [](TestWorld& tw) { tw.at("Canvas/Box/Inner")->setParent(tw.at("Canvas"), false); },
         "Canvas/Inner",
         {-270 + 5, 480, 0}},
        {"canvas moved away",
         [](TestWorld& tw) { tw.at("Canvas")->transform().setPosition(Vec3(0)); },
         "Canvas",
         {540, 960, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        ASSERT_TRUE(tw.load(kScene));
        tw.frames(2); // laid out, and nothing changed since
        c.change(tw);
        tw.frames(1);
        expectVec(tw.at(c.path)->transform().localPosition(), c.local, kTolerance);
    }
}

TEST(RectTransform, CopyUnderTheCanvasKeepsTheAnchoredPosition) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene));
    auto& corner = rectOf(tw, "Canvas/Corner");
    corner.setAnchoredPosition({-70, -30});
    eng::GameObject* canvas = tw.at("Canvas");
    auto& copy = tw.world.instantiate(*tw.at("Canvas/Corner"), canvas);
    auto* rect = copy.getComponent<eng::RectTransform>();
    expectVec(rect->anchoredPosition(), {-70, -30}, kTolerance);
    expectVec(Vec2(copy.transform().position()), Vec2(corner.transform().position()), kTolerance);
}

TEST(RectTransform, IconPlacedFromScreenPixelsLandsOnThosePixels) {
    // How a heart icon is placed: the screen point's offset from the centre over the scale factor.
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene));
    auto* canvas = tw.at("Canvas")->getComponent<eng::Canvas>();
    Vec2 screen = tw.world.input().screenSize();
    Vec2 heartOnScreen{740, 960}; // 200 pixels right of the centre
    auto& icon = tw.world.instantiate(*tw.at("Canvas/Icon"), tw.at("Canvas"));
    auto* rect = icon.getComponent<eng::RectTransform>();
    rect->setAnchoredPosition((heartOnScreen - 0.5f * screen) / canvas->scaleFactor);
    expectVec(rect->anchoredPosition(), {100, 0}, kTolerance);
    expectVec(Vec2(icon.transform().position()), heartOnScreen, kTolerance);
    // Moving 500 world units moves 500 pixels, whatever the scale factor.
    icon.transform().translate(Vec3(500, 0, 0), false);
    expectVec(rect->screenRect().center(), heartOnScreen + Vec2(500, 0), kTolerance);
}

} // namespace
