// Camera projection in the left-handed space (ahead = +z, right = +x, up = +y) onto screen
// pixels from the bottom left, the GL clip-space depth range, and the main-camera lookup.
#include "platform/Camera.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

using eng::Vec3;
using testing_support::TestWorld;

// Checks how a camera maps world points to pixels and clip depth, which camera counts as the main
// one, which settings fail to load and how a narrow screen widens the view. Most tests call
// cameraAt, which loads a scene with one camera, poses it and returns the component for the test
// to query. The expected pixels are built from kTan30 and kAspect, so they hold only while the
// test world starts with a 1080x1920 screen and the camera with a 60 degree vertical view.
const float kTan30 = std::tan(glm::radians(30.0f)); // half of the default 60 degree view
constexpr float kAspect = 1080.0f / 1920.0f;

// The returned camera belongs to the world in tw, so tw must outlive it. The load is checked with
// EXPECT because ASSERT returns void and can't be used in a function that returns a reference.
eng::Camera& cameraAt(TestWorld& tw, Vec3 position, Vec3 euler) {
    std::string scene = R"({"objects":[{"name":"Cam","components":[{"class":"Camera"}]}]})";
    EXPECT_TRUE(tw.load(scene));
    eng::GameObject* o = tw.at("Cam");
    o->transform().setPosition(position);
    o->transform().setEulerAngles(euler);
    return *o->getComponent<eng::Camera>();
}

TEST(Camera, WorldToScreenPointFollowsTheLeftHandedView) {
    struct Case {
        const char* name;
        Vec3 camPos, camEuler, point, screen;
    };
    // At depth 10 half the view is 10 * 0.577 = 5.77 units high and 5.77 * 0.5625 = 3.25 units
    // wide, which cover 960 and 540 pixels from the centre. The third screen value is the distance
    // along the view direction in world units, so the moved camera at z = -10 sees the origin at
    // depth 10.
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {540, 960, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10 * kTan30, 10}, {540, 1920, 10}},
        {"right edge: horizontal view follows the aspect",
         {0, 0, 0},
         {0, 0, 0},
         {10 * kTan30 * kAspect, 0, 10},
         {1080, 960, 10}},
        {"bottom left corner", {0, 0, 0}, {0, 0, 0}, {-10 * kTan30 * kAspect, -10 * kTan30, 10}, {0, 0, 10}},
        {"moved camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {540, 960, 10}},
        {"turned right: ahead is +x", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {540, 960, 10}},
        {"turned right: its right is -z", {0, 0, 0}, {0, 90, 0}, {10, 0, -10 * kTan30 * kAspect}, {1080, 960, 10}},
        {"pitched down: ahead is below", {0, 0, 0}, {90, 0, 0}, {0, -10, 0}, {540, 960, 10}},
    };
    for (const auto& c : cases) {
        // A fresh world per case keeps the cases independent, as cameraAt loads its own "Cam" each
        // time.
        TestWorld tw;
        eng::Camera& cam = cameraAt(tw, c.camPos, c.camEuler);
        Vec3 s = cam.worldToScreenPoint(c.point);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.name;
        EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.name;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.name;
    }
}

TEST(Camera, RightAndUpLandRightOfAndAboveTheCentre) {
    TestWorld tw;
    eng::Camera& cam = cameraAt(tw, {3, 1, -2}, {10, 20, 0});
    Vec3 ahead = cam.transform().position() + cam.transform().forward() * 5.0f;
    Vec3 centre = cam.worldToScreenPoint(ahead);
    Vec3 right = cam.worldToScreenPoint(ahead + cam.transform().right());
    Vec3 up = cam.worldToScreenPoint(ahead + cam.transform().up());
    EXPECT_NEAR(centre.x, 540, 0.05f);
    EXPECT_NEAR(centre.y, 960, 0.05f);
    // One unit sideways at depth 5 is about 333 pixels, so the margin of one pixel only settles
    // the direction. The other axis has to stay put because the offset runs along the camera's own
    // right vector.
    EXPECT_GT(right.x, centre.x + 1);
    EXPECT_NEAR(right.y, centre.y, 0.05f);
    EXPECT_GT(up.y, centre.y + 1);
    EXPECT_NEAR(up.x, centre.x, 0.05f);
    // A point behind the camera is told apart by its negative depth.
    EXPECT_LT(cam.worldToScreenPoint(cam.transform().position() - cam.transform().forward()).z, 0.0f);
}

TEST(Camera, ClipSpaceSpansNearToFar) {
    TestWorld tw;
    eng::Camera& cam = cameraAt(tw, {0, 0, 0}, {0, 0, 0});
    // The view is applied first, then the projection. With the camera unrotated at the origin, a
    // point (0, 0, z) lies exactly z ahead of it.
    glm::mat4 m = cam.projectionMatrix(cam.aspect()) * cam.viewMatrix();
    auto ndcZ = [&](float z) {
        glm::vec4 c = m * glm::vec4(0, 0, z, 1);
        // Points ahead need a positive w, or clipping would drop them whatever their depth after
        // the division.
        EXPECT_GT(c.w, 0.0f);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(cam.nearClip), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(cam.farClip), 1.0f, 1e-4f);
}

TEST(Camera, MainCameraPrefersTheTaggedOneThenTheFirstActive) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[
        {"name":"A","components":[{"class":"Camera"}]},
        {"name":"B","tag":"MainCamera","components":[{"class":"Camera"}]}]})"));
    auto* a = tw.at("A")->getComponent<eng::Camera>();
    auto* b = tw.at("B")->getComponent<eng::Camera>();
    // B comes second in the scene, so only its tag can put it before A.
    EXPECT_EQ(eng::findMainCamera(tw.world), b);
    tw.at("B")->setActive(false);
    EXPECT_EQ(eng::findMainCamera(tw.world), a);
    // Switching off the component rules a camera out just as deactivating its object does.
    a->setEnabled(false);
    EXPECT_EQ(eng::findMainCamera(tw.world), nullptr);
    tw.at("B")->setActive(true);
    EXPECT_EQ(eng::findMainCamera(tw.world), b);
}

TEST(Camera, BadClipOrViewSettingsAreRejectedAtLoad) {
    for (const char* fields :
         {R"("fieldOfView":0)", R"("nearClip":0)", R"("nearClip":5,"farClip":5)", R"("minimumAspect":-1)"}) {
        TestWorld tw;
        EXPECT_FALSE(
            tw.load(std::string(R"({"objects":[{"name":"Cam","components":[{"class":"Camera",)") + fields + "}]}]}"))
            << fields;
        // Exactly one message per bad setting; a second one for the same mistake would fail here
        // too.
        EXPECT_EQ(tw.errors.size(), 1u) << fields;
    }
}

TEST(Camera, BelowItsMinimumAspectTheViewKeepsItsWidth) {
    TestWorld tw;
    eng::Camera& cam = cameraAt(tw, {0, 0, 0}, {0, 0, 0});
    // The field of view is vertical, so the half width at distance 1 is the tangent of half the
    // angle times the aspect.
    auto halfWidthAtOne = [&](float aspect) {
        return std::tan(glm::radians(cam.fieldOfViewAt(aspect)) * 0.5f) * aspect;
    };
    EXPECT_EQ(cam.fieldOfViewAt(0.46f), 60.0f) << "off by default: a tall screen shows less width";
    cam.minimumAspect = kAspect;
    struct Case {
        float aspect;
        bool widened;
    };
    // The limit itself isn't widened. At 0.462 the tangent has to grow to 0.577 * 0.5625 / 0.462 =
    // 0.703, a view of about 70 degrees.
    for (Case c : {Case{kAspect, false}, Case{1.5f, false}, Case{0.462f, true}, Case{0.3f, true}}) {
        SCOPED_TRACE(c.aspect);
        if (c.widened) {
            EXPECT_GT(cam.fieldOfViewAt(c.aspect), 60.0f);
            EXPECT_NEAR(halfWidthAtOne(c.aspect), kTan30 * kAspect, 1e-5f) << "the 9:16 width";
        } else {
            EXPECT_EQ(cam.fieldOfViewAt(c.aspect), 60.0f);
        }
    }
    // The projection and the screen points follow: a point at the edge of the 9:16 view lands on
    // the edge of a 390x844 screen.
    tw.world.input().setScreenSize({390, 844});
    // 390 / 844 is 0.462, below the minimum aspect. With an unwidened view this point would land
    // near x = 432, off the screen.
    Vec3 edge = cam.worldToScreenPoint({kTan30 * kAspect * 10.0f, 0, 10});
    EXPECT_NEAR(edge.x, 390.0f, 0.5f);
}

} // namespace
