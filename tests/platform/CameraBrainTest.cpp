// The camera brain: highest-priority live virtual camera wins, inactive or disabled ones are
// ignored, follow/lookAt/damping, updates after frame callbacks, hands off while disabled.
#include "platform/CameraBrain.hpp"
#include "platform/VirtualCamera.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;

using eng::Vec3;
using testing_support::TestWorld;

// Moves its object one unit along +x in every frame callback.
class StepRight final : public eng::Component {
    ENG_COMPONENT(StepRight)
public:
    void frame() override { transform().translate(Vec3(1, 0, 0), false); }
};

// "High" is turned 90 degrees about y, so its forward is +x and the tests can tell that rotation
// is taken over as well as position. "Off" has the highest priority but is inactive.
constexpr const char* kScene = R"({"objects":[
  {"name":"Cam","components":[{"class":"Camera"},{"class":"CameraBrain"}]},
  {"name":"Low","position":[1,2,3],"components":[{"class":"VirtualCamera","priority":10}]},
  {"name":"High","position":[4,5,6],"rotation":[0,90,0],"components":[{"class":"VirtualCamera","priority":20}]},
  {"name":"Off","position":[7,7,7],"active":false,"components":[{"class":"VirtualCamera","priority":99}]}
]})";

// The winner is chosen anew each frame, so a change to an object or a component shows after a
// single frame. Deactivating the object and disabling only the component are tried separately, as
// either must hand the view to "Low".
TEST(CameraBrain, HighestPriorityLiveVirtualCameraWins) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene));
    eng::Transform& cam = tw.at("Cam")->transform();
    tw.frames(1);
    expectVec(cam.position(), {4, 5, 6}); // "Off" is inactive: ignored despite priority 99
    expectVec(cam.forward(), {1, 0, 0});
    tw.at("High")->setActive(false);
    tw.frames(1);
    expectVec(cam.position(), {1, 2, 3});
    tw.at("High")->setActive(true);
    tw.at("High")->getComponent<eng::VirtualCamera>()->setEnabled(false);
    tw.frames(1);
    expectVec(cam.position(), {1, 2, 3});
    tw.at("Low")->getComponent<eng::VirtualCamera>()->priority = -5;
    tw.at("High")->getComponent<eng::VirtualCamera>()->setEnabled(true);
    tw.frames(1);
    expectVec(cam.position(), {4, 5, 6});
}

// While the brain is off, a position set by other code has to survive several frames.
TEST(CameraBrain, DisabledBrainLeavesTheCameraToOthers) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene));
    tw.frames(1);
    auto* brain = tw.at("Cam")->getComponent<eng::CameraBrain>();
    eng::Transform& cam = tw.at("Cam")->transform();
    brain->setEnabled(false);
    cam.setPosition({9, 9, 9});
    tw.frames(3);
    expectVec(cam.position(), {9, 9, 9});
    // Enabled again it snaps back, damping or not.
    tw.at("High")->getComponent<eng::VirtualCamera>()->damping = 5.0f;
    // With damping 5 an eased return would leave the camera between (9, 9, 9) and (4, 5, 6) after
    // one frame. Landing exactly on the goal shows that enabling starts afresh.
    brain->setEnabled(true);
    tw.frames(1);
    expectVec(cam.position(), {4, 5, 6});
}

// After three frames the runner is at (3, 0, 10), and the offset (0, 2, -5) puts the camera at (3,
// 2, 5). A brain that ran before the frame callbacks would be one unit behind, at x = 2. The
// expected forward is runner minus camera, (0, -2, 5), normalized.
TEST(CameraBrain, FollowsAtAnOffsetLookingAtTheTargetAfterFrameCallbacks) {
    TestWorld tw;
    tw.world.registry().add<StepRight>();
    ASSERT_TRUE(tw.load(R"({"objects":[
      {"name":"Cam","components":[{"class":"CameraBrain"}]},
      {"name":"Runner","id":"r","position":[0,0,10],"components":[{"class":"StepRight"}]},
      {"name":"Run","components":[{"class":"VirtualCamera","follow":"r","lookAt":"r","followOffset":[0,2,-5]}]}]})"));
    eng::Transform& cam = tw.at("Cam")->transform();
    tw.frames(3);
    // This frame's runner position, not last frame's.
    expectVec(cam.position(), {3, 2, 5});
    expectVec(cam.forward(), glm::normalize(Vec3(0, -2, 5)));
}

// Damping is the time in seconds to cover 99 % of the way, so the share left after t seconds is
// exp(-ln(100) * t / damping). After 0.1 s at damping 1 about 63 % of the 10 units is left, which
// puts x near 7.69.
TEST(CameraBrain, DampingEasesTowardTheVirtualCameraInScaledTime) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(kScene));
    auto* high = tw.at("High")->getComponent<eng::VirtualCamera>();
    high->damping = 1.0f;
    eng::Transform& cam = tw.at("Cam")->transform();
    tw.frames(1);
    expectVec(cam.position(), {4, 5, 6}); // the first update snaps
    tw.at("High")->transform().setPosition({14, 5, 6});
    tw.frames(1, 0.1f);
    float expected = 4 + 10 * (1 - std::exp(-std::log(100.0f) * 0.1f));
    EXPECT_NEAR(cam.position().x, expected, 1e-3f);
    // At time scale 0 the frames still run, but no scaled time passes, so the camera must not
    // creep on.
    tw.world.time().timeScale = 0.0f;
    tw.frames(5, 0.1f);
    EXPECT_NEAR(cam.position().x, expected, 1e-3f);
    tw.world.time().timeScale = 1.0f;
    // The shares left by separate frames multiply, so 0.1 s plus nine more frames equals one step
    // of a full second: 1 % of 10 units, or 0.1, remains.
    tw.frames(9, 0.1f); // one second in all: 99% of the way
    EXPECT_NEAR(cam.position().x, 14 - 0.1f, 1e-3f);
}

} // namespace
