// Run control: the run starts on the fixed step after the tap, a death stops the follower and
// the steering and asks for the return panel 1 s later, and the two finish triggers hand the
// run over to the finish sequence and ask for the next-level panel.
#include <gtest/gtest.h>

#include <string>

#include "motion/BezierFollow.hpp"
#include "motion/FacingTheTarget.hpp"
#include "motion/mimicPosition.hpp"
#include "platform/Animator.hpp"
#include "platform/CameraBrain.hpp"
#include "platform/Collider.hpp"
#include "platform/SplineFollower.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "player/RunScene.hpp"
#include "screens/LevelSystem.hpp"
#include "steering/LocalOffsetManipulator.hpp"
#include "support/TestWorld.hpp"
#include "track/GameWinPointCalculate.hpp"

namespace {

using nlohmann::json;
using testing_support::TestWorld;

constexpr int kLevelIndex = 1;
constexpr int kStepsPerSecond = 50; // fixed steps of 0.02 s

// Loads a level and gives short access to the objects the run touches. The accessors look their
// component up on each call and dereference it unchecked, so they need a scene that has the object
// in question.
struct RunLevel {
    TestWorld t;
    PlayerStateControl* psc = nullptr;

    explicit RunLevel(const json& scene = run_scene::level()) {
        // A fatal assertion cannot be used in a constructor, so a failed load is recorded here and
        // the test body goes on. That is why the first test checks psc before using it.
        EXPECT_TRUE(t.load(scene.dump(), kLevelIndex)) << (t.errors.empty() ? "" : t.errors.back());
        psc = PlayerStateControl::Instance.get();
    }
    PlayerManager& flags() { return *PlayerManager::Instance; }
    LevelSystem& panels() { return *LevelSystem::Instance; }
    eng::SplineFollower& follower() { return *t.find("Runner")->getComponent<eng::SplineFollower>(); }
    LocalOffsetManipulator& steering() { return *t.find("Player")->getComponent<LocalOffsetManipulator>(); }
    eng::Animator& model() { return *t.find("Model")->getComponent<eng::Animator>(); }
    eng::GameObject* obj(const char* name) { return t.at(name); }
    // Leaves the run already started. The first step runs before the frame that latches the press,
    // so it still sees no tap; the second step sees the latch and sets the follower to 10.
    void tap() {
        t.world.input().queueDown({100, 100});
        t.steps(1);
        t.world.input().queueUp();
        t.steps(1);
    }
    // Calls the handler directly with the trigger's collider, so a test can produce a contact in
    // any order and without running the player down the track.
    void contact(const char* triggerName) { psc->triggerEnter(*obj(triggerName)->getComponent<eng::Collider>()); }
};

TEST(PlayerStateControl, RunStartsOnTheFirstStepWhenAlreadyTappedAndOnlyOnce) {
    RunLevel r;
    ASSERT_NE(r.psc, nullptr);
    // Setting the latch by hand skips the input frame, so the very first fixed step already finds
    // the tap.
    r.panels().mouseDown = true;
    r.t.steps(1);
    EXPECT_TRUE(r.flags().gameStart);
    EXPECT_TRUE(r.flags().walk);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 10.0f);
    EXPECT_TRUE(r.model().getBool("walk"));
    EXPECT_FLOAT_EQ(r.model().getFloat("speed"), 1.3f);
    // Later steps leave what others changed since.
    r.follower().followSpeed = 3.0f;
    // Both values now differ from what the start writes (10 and 1.3), so a start that ran again in
    // the next five steps would overwrite them and be noticed.
    r.model().setFloat("speed", 2.0f);
    r.t.steps(5);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 3.0f);
    EXPECT_FLOAT_EQ(r.model().getFloat("speed"), 2.0f);
}

TEST(PlayerStateControl, TapStartsTheRunOnTheNextFixedStep) {
    RunLevel r;
    r.t.world.input().queueDown({100, 100});
    r.t.steps(1); // the step runs before the frame that latches the press
    EXPECT_FALSE(r.flags().gameStart);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 0.0f);
    r.t.steps(1);
    EXPECT_TRUE(r.flags().gameStart);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 10.0f);
}

// The panel delay is bracketed from both sides: 1 + 45 steps are 0.92 s, with no request yet, and
// 6 more make 1.04 s, by which time it must be there. The same limits have to hold whether or not
// the run had started.
TEST(PlayerStateControl, DeathStopsTheRunAndAsksForTheReturnPanelOneSecondLater) {
    for (bool startedFirst : {true, false}) {
        SCOPED_TRACE(startedFirst ? "while running" : "while waiting for the tap");
        RunLevel r;
        if (startedFirst) r.tap();
        r.flags().death = true;
        r.t.steps(1);
        EXPECT_FALSE(r.obj("Canvas")->activeSelf());
        EXPECT_FLOAT_EQ(r.follower().followSpeed, 0.0f);
        EXPECT_FALSE(r.steering().enabled());
        EXPECT_TRUE(r.psc->deathTime);
        r.t.steps(kStepsPerSecond - 5);
        EXPECT_FALSE(r.panels().DidYouReturnPanel);
        r.t.steps(6);
        EXPECT_TRUE(r.panels().DidYouReturnPanel);
        // The flag is only the request. The panel object itself is looked at one step later, once
        // the request has been acted on.
        r.t.steps(1);
        EXPECT_TRUE(r.obj("Panels/Return")->activeSelf());
        // Nothing brings the run back in this scene.
        r.tap();
        // In the second pass this is the first tap of the scene, so it also shows that a death
        // before the start keeps the run from ever beginning.
        r.t.steps(10);
        EXPECT_FLOAT_EQ(r.follower().followSpeed, 0.0f);
        EXPECT_FALSE(r.steering().enabled());
    }
}

// Everything is checked straight after the contact with no step in between, so the handler must
// make all these changes itself rather than leave any to a later update.
TEST(PlayerStateControl, FinishStartHandsTheRunOverToTheFinishSequence) {
    RunLevel r;
    r.tap();
    // Without this offset the player would already sit at zero, and the check of the reset below
    // could not fail.
    r.obj("Runner/Player")->transform().setLocalPosition({1.5f, 0.0f, 0.0f}); // steered aside
    r.contact("FinishStart");
    EXPECT_EQ(r.obj("Looker")->getComponent<FacingTheTarget>()->target.get(), r.obj("PlayerParent"));
    EXPECT_FALSE(r.obj("Mimic")->getComponent<mimicPosition>()->enabled());
    EXPECT_EQ(r.obj("Runner/Player")->transform().localPosition(), eng::Vec3(0.0f));
    EXPECT_TRUE(r.flags().victory);
    EXPECT_TRUE(GameWinPointCalculate::Instance->winPointCalculate);
    EXPECT_EQ(r.t.count("finish contac to"), 1u);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 5.5f) << "halfway from 10 to 1";
    // The start had set this to 1.3, so the contact brings the animation back to 1 while the
    // follower keeps moving at its reduced speed.
    EXPECT_FLOAT_EQ(r.model().getFloat("speed"), 1.0f);
    EXPECT_FALSE(r.steering().enabled());
    EXPECT_FALSE(r.obj("CM")->activeSelf());
    EXPECT_FALSE(r.obj("Camera")->getComponent<eng::CameraBrain>()->enabled());
    EXPECT_TRUE(r.obj("CamRoute")->getComponent<BezierFollow>()->test);
    EXPECT_TRUE(r.psc->triggerTwoTime);
}

// Steps last 0.02 s and frames 1/75 s, about 0.0133 s, so most frames end between two steps and
// are drawn from a blend of poses. The contact has to come from the track here, because the reset
// must happen inside a fixed step.
TEST(PlayerStateControl, FinishStartResetIsDrawnWhereItLands) {
    // The reset runs in the fixed step of the contact; drawn between that step's poses, the
    // character would slide in from the side for a frame.
    RunLevel r;
    r.tap();
    eng::Transform& player = r.obj("Runner/Player")->transform();
    float asideBefore = 0.0f;
    // At speed 10 the trigger at z = 50 is about 5 s away, or some 375 frames. The limit of 1000
    // only keeps a missed contact from looping forever.
    for (int f = 0; f < 1000 && !r.psc->triggerTwoTime; ++f) {
        player.setLocalPosition({1.5f, 0.0f, 0.0f}); // steered aside, as a frame leaves it
        asideBefore = player.localPosition().x;
        r.t.frames(1, 1.0f / 75.0f); // frames that end part way into a step
    }
    // These two checks make sure that the loop ended through the contact and that the player was
    // still aside going into that frame. Otherwise the zero offsets below would prove nothing.
    ASSERT_TRUE(r.psc->triggerTwoTime);
    ASSERT_FLOAT_EQ(asideBefore, 1.5f);
    const float alpha = r.t.world.drawAlpha();
    // Near 1 the blend equals the newest pose, so a reset that was wrongly blended would pass
    // unseen.
    ASSERT_LT(alpha, 0.99f);
    EXPECT_EQ(player.localPosition(), eng::Vec3(0.0f));
    // Column 3 of the matrix is the translation. If the reset were blended, an alpha of 0.5 would
    // draw the player at x = 0.75, halfway between 1.5 and 0.
    EXPECT_NEAR(glm::length(eng::Vec3(player.drawnLocalMatrix(alpha)[3])), 0.0f, 1e-5f);
    // World space takes in the parent too, so this also fails if Runner is drawn away from where
    // it stands, even with a zero local offset.
    EXPECT_NEAR(glm::distance(player.drawnPosition(alpha), player.position()), 0.0f, 1e-4f);
}

// Both triggers are touched in track order, so the log count is 2 and the facing target moves on
// from PlayerParent to PlayerLook.
TEST(PlayerStateControl, FinishStopsTheCharacterAndAsksForTheNextLevelPanel) {
    RunLevel r;
    r.tap();
    r.contact("FinishStart");
    r.contact("Finish");
    EXPECT_EQ(r.obj("Looker")->getComponent<FacingTheTarget>()->target.get(), r.obj("PlayerLook"));
    EXPECT_TRUE(r.obj("CrowdA")->getComponent<eng::Animator>()->getBool("run"));
    EXPECT_TRUE(r.obj("CrowdB")->getComponent<eng::Animator>()->getBool("run"));
    EXPECT_EQ(r.t.count("finish contac to"), 2u);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 0.0f);
    EXPECT_TRUE(r.model().getBool("won"));
    EXPECT_FALSE(r.model().getBool("walk"));
    EXPECT_TRUE(r.psc->triggerOneTime);
    // No request may come by 0.5 s, and it must be there after 31 steps, 0.62 s. The overlay goes
    // away together with the request here, whereas a death hides it at once.
    r.t.steps(25); // 0.5 s
    EXPECT_FALSE(r.panels().DidYouNextLevelPanel);
    EXPECT_TRUE(r.obj("Canvas")->activeSelf());
    r.t.steps(6);
    EXPECT_TRUE(r.panels().DidYouNextLevelPanel);
    EXPECT_FALSE(r.obj("Canvas")->activeSelf());
}

TEST(PlayerStateControl, SecondContactsAndOtherTagsDoNothing) {
    RunLevel r;
    r.tap();
    r.contact("FinishStart");
    r.contact("Finish");
    // The speed of 7 and the target CM are markers that neither handler would write, so a repeated
    // contact that did any work would replace them.
    r.follower().followSpeed = 7.0f;
    r.obj("Looker")->getComponent<FacingTheTarget>()->target = r.obj("CM")->ref();
    r.contact("FinishStart");
    r.contact("Finish");
    r.contact("Bystander"); // untagged
    EXPECT_EQ(r.t.count("finish contac to"), 2u);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 7.0f);
    EXPECT_EQ(r.obj("Looker")->getComponent<FacingTheTarget>()->target.get(), r.obj("CM"));
    // Two seconds are well past the delay of the next-level request, so a timed call still pending
    // here would be one too many.
    r.t.steps(2 * kStepsPerSecond);
    EXPECT_EQ(r.t.world.pendingTimedCalls(), 0u) << "one next-level request only";
}

// The finish trigger does not catch up on what finishstart would have done: the camera route, the
// scoring, the virtual camera and the steering all stay as they were.
TEST(PlayerStateControl, FinishBeforeFinishStartRunsAlone) {
    RunLevel r;
    r.tap();
    r.contact("Finish");
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 0.0f);
    EXPECT_TRUE(r.model().getBool("won"));
    EXPECT_FALSE(r.obj("CamRoute")->getComponent<BezierFollow>()->test);
    EXPECT_FALSE(GameWinPointCalculate::Instance->winPointCalculate);
    EXPECT_TRUE(r.obj("CM")->activeSelf());
    EXPECT_TRUE(r.steering().enabled());
}

TEST(PlayerStateControl, FinishAppliesEvenAfterDeath) {
    RunLevel r;
    r.tap();
    r.flags().death = true;
    // This step lets the death take effect before the contact, so the finish meets a run that has
    // already been stopped.
    r.t.steps(1);
    r.contact("Finish");
    EXPECT_TRUE(r.model().getBool("won"));
    // The 50 steps come on top of the one above, 1.02 s after the death, so both delayed requests
    // have come due and neither cancels the other.
    r.t.steps(kStepsPerSecond);
    EXPECT_TRUE(r.panels().DidYouNextLevelPanel);
    EXPECT_TRUE(r.panels().DidYouReturnPanel);
}

// The contacts come from the world's own collision handling instead of contact(). The two
// stretches take 5 s and about 5.45 s, 10.45 s in all, which leaves roughly half a second of
// margin.
TEST(PlayerStateControl, PlayedThroughTheFinishTriggersOnTheTrack) {
    RunLevel r;
    r.tap();
    // 50 units at 10, then 30 units at 5.5: both triggers pass within 11 s.
    r.t.steps(11 * kStepsPerSecond);
    EXPECT_EQ(r.t.count("finish contac to"), 2u);
    EXPECT_TRUE(r.psc->triggerTwoTime);
    EXPECT_TRUE(r.psc->triggerOneTime);
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 0.0f);
    // The finish may have come only about half a second ago, so its delayed request needs this
    // extra time before the panel can be showing.
    r.t.steps(kStepsPerSecond);
    EXPECT_TRUE(r.obj("Panels/NextLevel")->activeSelf());
}

// Each case takes one thing out of a complete level and expects the load to fail with a message
// naming it. The finish cases depend on the triggers being in the scene, since those references
// are required only then.
TEST(PlayerStateControl, MissingSceneDataIsRejectedAtLoad) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*edit)(json&);
        const char* message;
    };
    const Case cases[] = {
        {"no follower", [](json& s) { run_scene::playerStateControl(s).erase("_follower"); }, "_follower is not set"},
        {"no steering", [](json& s) { run_scene::playerStateControl(s).erase("_manipulator"); },
         "_manipulator is not set"},
        {"no overlay", [](json& s) { run_scene::playerStateControl(s).erase("canvas"); }, "canvas is not set"},
        {"no run flags", [](json& s) { (*run_scene::root(s, "Flags"))["components"].erase(0); },
         "needs a PlayerManager"},
        {"no level panels", [](json& s) { run_scene::removeRoot(s, "Panels"); }, "needs a LevelSystem"},
        {"finish without playerLook", [](json& s) { run_scene::playerStateControl(s).erase("playerLook"); },
         "playerLook is not set (the scene has a \"finish\" trigger)"},
        {"finishstart without brain", [](json& s) { run_scene::playerStateControl(s).erase("cmBrain"); },
         "cmBrain is not set (the scene has a \"finishstart\" trigger)"},
        {"finishstart without scoring", [](json& s) { run_scene::removeRoot(s, "Score"); },
         "needs a GameWinPointCalculate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is built anew for each case, since the edit changes it in place and would
        // otherwise carry over into the next one.
        json scene = run_scene::level();
        c.edit(scene);
        TestWorld t;
        EXPECT_FALSE(t.load(scene.dump(), kLevelIndex));
        ASSERT_FALSE(t.errors.empty());
        // Only a part of the last error is compared, so text around the message may change without
        // breaking the test.
        EXPECT_NE(t.errors.back().find(c.message), std::string::npos) << t.errors.back();
    }
}

// The counterpart of the rejection cases: with both triggers and the scoring gone, the seven
// finish references may be missing as well, and a tap still starts the run at full speed.
TEST(PlayerStateControl, LevelWithoutFinishAreaNeedsNoFinishReferences) {
    json scene = run_scene::level();
    for (const char* name : {"FinishStart", "Finish", "Score"}) run_scene::removeRoot(scene, name);
    json& psc = run_scene::playerStateControl(scene);
    for (const char* field :
         {"_bezierFollow", "cmCam", "cmBrain", "_mimicPosition", "_facingTheTarget", "playerparent", "playerLook"})
        psc.erase(field);
    RunLevel r(scene);
    EXPECT_TRUE(r.t.errors.empty());
    r.tap();
    EXPECT_FLOAT_EQ(r.follower().followSpeed, 10.0f);
}

} // namespace
