// Character animation: each state call leaves exactly its own bool parameter true, and the
// spin clip's end event puts the character back to walking whatever it was doing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/Animator.hpp"
#include "player/AnimationManager.hpp"
#include "player/PlayerEvents.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// The controller's bool names differ from the flags, so a mix-up of names shows.
const char* kScene = R"({"objects":[
  {"name":"Anim","components":[{"class":"AnimationManager","_animator":"model",
     "walkAnim":"isWalking","spinAnim":"spin","victoryAnim":"won","deathAnim":"dead"}]},
  {"name":"Model","id":"model","components":[
     {"class":"Animator","bools":["isWalking","spin","won","dead"],"floats":["speed"],
      "clips":[{"name":"Spin","whileBool":"spin","duration":0.5,
                "events":[{"time":0.5,"operation":"SpinClosed"}]}]},
     {"class":"PlayerEvents","_animator":"model"}]}]})";

// Each scene owns a freshly loaded world, so no state carries over between tests. The two raw
// pointers refer into that world and are valid only while the scene lives. A load failure is
// recorded with EXPECT because the fatal ASSERT macros return from the function, which a
// constructor does not allow.
struct AnimationScene {
    TestWorld t;
    AnimationManager* manager = nullptr;
    eng::Animator* animator = nullptr;
    AnimationScene() {
        EXPECT_TRUE(t.load(kScene)) << (t.errors.empty() ? "" : t.errors.back());
        // Instance is static and belongs to the scene loaded last, so it has to be read after
        // load().
        manager = AnimationManager::Instance.get();
        animator = t.find("Model")->getComponent<eng::Animator>();
    }
    // isWalking, spin, won, dead
    std::array<bool, 4> states() const {
        // The order matches the expected arrays in the tests; comparing all four at once also
        // catches a parameter that was left true by mistake.
        return {animator->getBool("isWalking"), animator->getBool("spin"), animator->getBool("won"),
                animator->getBool("dead")};
    }
};

TEST(AnimationManager, EachStateCallLeavesOnlyItsOwnParameterTrue) {
    struct Case {
        const char* name;
        void (AnimationManager::*call)();
        std::array<bool, 4> expected;
        // The manager's own bool, checked apart from the Animator parameter because the two could
        // disagree.
        bool AnimationManager::*flag;
    };
    const Case cases[] = {
        {"walk", &AnimationManager::WalkAnimWork, {true, false, false, false}, &AnimationManager::walk},
        {"spin", &AnimationManager::SpinAnimWork, {false, true, false, false}, &AnimationManager::spin},
        {"victory", &AnimationManager::VictoryAnimWork, {false, false, true, false}, &AnimationManager::victory},
        {"death", &AnimationManager::DeathAnimWork, {false, false, false, true}, &AnimationManager::death},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationScene s;
        // The member pointers below are called through this pointer, so a null manager has to end
        // the test here.
        ASSERT_NE(s.manager, nullptr);
        // Start from every other state being set, so stale parameters would show.
        for (const auto& other : cases) (s.manager->*other.call)();
        (s.manager->*c.call)();
        // The loop above ends with the death call, so in the walk case the states go from {false,
        // false, false, true} to {true, false, false, false}: the call must clear the old
        // parameter as well as set its own.
        EXPECT_EQ(s.states(), c.expected);
        (s.manager->*c.call)(); // twice changes nothing
        EXPECT_EQ(s.states(), c.expected);
        EXPECT_TRUE(s.manager->*c.flag);
    }
}

TEST(AnimationManager, SpeedIsPassedUnchanged) {
    AnimationScene s;
    s.manager->SpeedAnim(1.3f);
    EXPECT_FLOAT_EQ(s.animator->getFloat("speed"), 1.3f);
    // Going back to 1.0 after 1.3 shows that a call replaces the value; adding would give 2.3 and
    // multiplying would leave 1.3.
    s.manager->SpeedAnim(1.0f);
    EXPECT_FLOAT_EQ(s.animator->getFloat("speed"), 1.0f);
}

TEST(PlayerEvents, EndOfSpinEventReturnsToWalking) {
    AnimationScene s;
    s.manager->SpinAnimWork();
    EXPECT_TRUE(s.manager->spin);
    s.t.frames(40); // the spin clip (0.5 s) fires its end event
    EXPECT_EQ(s.states(), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FALSE(s.manager->spin);
    EXPECT_TRUE(s.manager->walk);
}

TEST(PlayerEvents, SpinEndArrivingAfterDeathOrVictoryStillWalks) {
    for (auto call : {&AnimationManager::DeathAnimWork, &AnimationManager::VictoryAnimWork}) {
        AnimationScene s;
        s.manager->SpinAnimWork();
        (s.manager->*call)();
        // The handler is called directly, with no frames run, so the result does not depend on
        // whether the clip is still playing after the second state call.
        s.t.find("Model")->getComponent<PlayerEvents>()->SpinClosed();
        EXPECT_EQ(s.states(), (std::array<bool, 4>{true, false, false, false}));
        EXPECT_FALSE(s.manager->spin);
    }
}

TEST(AnimationManager, MissingControllerIsRejectedAtLoad) {
    for (const char* cls : {"AnimationManager", "PlayerEvents"}) {
        SCOPED_TRACE(cls);
        TestWorld t;
        EXPECT_FALSE(t.load(std::string(R"({"objects":[{"name":"A","components":[{"class":")") + cls + R"("}]}]})"));
        // back() on an empty vector is undefined, so a missing error must stop the test before the
        // message is read.
        ASSERT_FALSE(t.errors.empty());
        EXPECT_NE(t.errors.back().find("_animator is not set"), std::string::npos) << t.errors.back();
    }
}

} // namespace
