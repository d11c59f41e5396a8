// Animator: parameters, which clip plays, clip time in scaled time times "speed", and events
// that reach every component of the object that publishes the operation, once per pass.
#include "platform/Animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

constexpr float kStep = 0.1f;

// Stands in for the character's event receiver: logs each event it gets, and ends the spin
// the way the game's receiver does (spin off, walk on).
class AnimProbe final : public eng::Component {
    ENG_COMPONENT(AnimProbe)
public:
    std::string label = "probe";
    void fields(eng::FieldVisitor& f) override { f("label", label); }
    bool isBehaviour() const override { return false; }
    void Step() { debugLog(label + " Step " + std::to_string(time().frameCount)); }
    void Start() { debugLog(label + " Start " + std::to_string(time().frameCount)); }
    void SpinClosed() {
        debugLog(label + " SpinClosed " + std::to_string(time().frameCount));
        auto* a = gameObject().getComponent<eng::Animator>();
        a->setBool("spin", false);
        a->setBool("walk", true);
    }
    std::span<const eng::Operation> operations() const override {
        static constexpr eng::Operation ops[] = {eng::op<&AnimProbe::Step>("Step"), eng::op<&AnimProbe::Start>("Start"),
                                                 eng::op<&AnimProbe::SpinClosed>("SpinClosed")};
        return ops;
    }
};

// A behaviour that flips a bool in its frame callback, to show the animator runs after it.
class BoolFlipper final : public eng::Component {
    ENG_COMPONENT(BoolFlipper)
public:
    bool armed = false;
    void frame() override {
        if (armed) gameObject().getComponent<eng::Animator>()->setBool("walk", true);
        armed = false;
    }
};

constexpr const char* kCharacter = R"({"objects":[{"name":"Model","components":[
    {"class":"Animator","bools":["walk","spin","victory"],"floats":["speed","blend"],"clips":[
        {"name":"walk","whileBool":"walk","duration":1,"loop":true,"events":[{"time":0.45,"operation":"Step"}]},
        {"name":"spin","whileBool":"spin","duration":0.6,"events":[{"time":0.6,"operation":"SpinClosed"}]},
        {"name":"victory","whileBool":"victory","duration":2,"loop":true,"events":[{"time":0,"operation":"Start"}]},
        {"name":"idle","duration":1,"loop":true}]},
    {"class":"AnimProbe","label":"first"},
    {"class":"AnimProbe","label":"second"},
    {"class":"BoolFlipper"}]}]})";

struct Character {
    TestWorld tw;
    eng::Animator* animator = nullptr;
    Character() {
        tw.world.registry().add<AnimProbe>();
        tw.world.registry().add<BoolFlipper>();
        EXPECT_TRUE(tw.load(kCharacter)) << (tw.errors.empty() ? "" : tw.errors.back());
        animator = tw.find("Model")->getComponent<eng::Animator>();
    }
    void frames(int n) { tw.frames(n, kStep); }
    std::string clip() const { return std::string(animator->currentClipName()); }
};

TEST(Animator, ParametersStartAtTheirDefaultsAndUnknownNamesAreIgnored) {
    Character c;
    EXPECT_FALSE(c.animator->getBool("walk"));
    EXPECT_EQ(c.animator->getFloat("speed"), 1.0f);
    EXPECT_EQ(c.animator->getFloat("blend"), 0.0f);
    c.animator->setBool("walk", true);
    c.animator->setFloat("blend", 0.25f);
    EXPECT_TRUE(c.animator->getBool("walk"));
    EXPECT_EQ(c.animator->getFloat("blend"), 0.25f);

    c.animator->setBool("run", true); // not declared: nothing happens, nothing is logged
    c.animator->setFloat("run", 3.0f);
    EXPECT_FALSE(c.animator->getBool("run"));
    EXPECT_EQ(c.animator->getFloat("run"), 0.0f);
    EXPECT_TRUE(c.tw.lines().empty());
}

TEST(Animator, PlaysTheFirstClipWhoseBoolIsSetElseTheDefault) {
    Character c;
    c.frames(1);
    EXPECT_EQ(c.clip(), "idle");
    c.animator->setBool("victory", true);
    c.animator->setBool("walk", true); // earlier in the list, so it wins
    c.frames(1);
    EXPECT_EQ(c.clip(), "walk");
    c.animator->setBool("walk", false);
    c.frames(1);
    EXPECT_EQ(c.clip(), "victory");
    EXPECT_NEAR(c.animator->clipTime(), kStep, 1e-6f); // restarted on the switch
    c.animator->setBool("victory", false);
    c.frames(1);
    EXPECT_EQ(c.clip(), "idle");
}

TEST(Animator, AdvancesAfterFrameCallbacksInScaledTimeTimesSpeed) {
    Character c;
    c.tw.find("Model")->getComponent<BoolFlipper>()->armed = true;
    c.frames(1);
    EXPECT_EQ(c.clip(), "walk"); // the bool set in this frame's callback already plays
    EXPECT_NEAR(c.animator->clipTime(), 0.1f, 1e-6f);

    c.tw.world.time().timeScale = 0.5f;
    c.animator->setFloat("speed", 3.0f);
    c.frames(2);
    EXPECT_NEAR(c.animator->clipTime(), 0.1f + 2 * 0.1f * 0.5f * 3.0f, 1e-5f);

    c.animator->setFloat("speed", 0.0f);
    c.frames(3);
    EXPECT_NEAR(c.animator->clipTime(), 0.4f, 1e-5f);
}

TEST(Animator, LoopingEventsFireOncePerCycleOnEveryPublisher) {
    Character c;
    c.animator->setBool("walk", true);
    c.frames(4); // 0.4 s
    EXPECT_TRUE(c.tw.lines().empty());
    c.frames(1); // passes 0.45 in frame 5
    EXPECT_EQ(c.tw.lines(), (std::vector<std::string>{"first Step 5", "second Step 5"}));
    c.frames(20); // 2.5 s in: passes 1.45 and 2.45
    EXPECT_EQ(c.tw.count("first Step 15"), 1u);
    EXPECT_EQ(c.tw.count("first Step 25"), 1u);
    EXPECT_EQ(c.tw.lines().size(), 6u);
}

TEST(Animator, LongFramesFireEachCycleTheyCross) {
    Character c;
    c.animator->setBool("walk", true);
    c.animator->setFloat("speed", 10.0f);
    c.frames(1); // 1 s of clip time in one update: 0.45 once
    c.frames(1); // 2 s: 1.45 once more
    EXPECT_EQ(c.tw.count("first Step 1"), 1u);
    EXPECT_EQ(c.tw.count("first Step 2"), 1u);
    c.animator->setFloat("speed", 25.0f);
    c.frames(1); // 2 .. 4.5 s: 2.45, 3.45 and 4.45
    EXPECT_EQ(c.tw.count("first Step 3"), 3u);
}

TEST(Animator, EventAtTimeZeroFiresWhenTheClipStartsAndEachCycle) {
    Character c;
    c.animator->setBool("victory", true);
    c.frames(1);
    EXPECT_EQ(c.tw.count("first Start 1"), 1u);
    c.frames(18);
    EXPECT_EQ(c.tw.count("first Start 19"), 0u);
    c.frames(2); // the clip wraps at 2 s, in frame 20
    EXPECT_EQ(c.tw.count("first Start 20"), 1u);
    EXPECT_EQ(c.tw.count("second Start 20"), 1u);
}

TEST(Animator, EndOfSpinEventFiresOnceAndItsParameterChangeEndsTheClip) {
    Character c;
    c.animator->setBool("spin", true);
    c.frames(5);
    EXPECT_EQ(c.clip(), "spin");
    EXPECT_TRUE(c.tw.lines().empty());
    c.frames(1); // reaches the end, 0.6 s
    // Every publisher gets the event; the parameter change then ends the clip's events.
    EXPECT_EQ(c.tw.lines(), (std::vector<std::string>{"first SpinClosed 6", "second SpinClosed 6"}));
    EXPECT_FALSE(c.animator->getBool("spin"));
    c.frames(1);
    EXPECT_EQ(c.clip(), "walk");
    c.frames(10);
    EXPECT_EQ(c.tw.count("first SpinClosed 6"), 1u);
    EXPECT_EQ(c.tw.lines().size(), 4u); // plus one walk step
}

TEST(Animator, NonLoopingClipHoldsAtItsEnd) {
    Character c;
    c.animator->setBool("spin", true);
    for (auto& comp : c.tw.find("Model")->components()) // no receiver may end the spin
        if (comp->className() == AnimProbe::kClassName) comp->destroy();
    c.frames(20);
    EXPECT_EQ(c.clip(), "spin");
    EXPECT_EQ(c.animator->clipTime(), 0.6f);
}

TEST(Animator, InactiveAnimatorsPauseAndDestroyedOnesDrop) {
    Character c;
    c.animator->setBool("walk", true);
    c.frames(2);
    c.tw.find("Model")->setActive(false);
    c.frames(5);
    EXPECT_NEAR(c.animator->clipTime(), 0.2f, 1e-6f);
    EXPECT_TRUE(c.tw.lines().empty());
    c.tw.at("Model")->setActive(true);
    c.frames(3); // 0.3 .. 0.5 s: the step at 0.45 falls in frame 10
    EXPECT_EQ(c.tw.count("first Step 10"), 1u);
    c.tw.at("Model")->destroy();
    c.frames(2);
    EXPECT_EQ(c.tw.world.service<eng::Animators>()->count(), 0u);
}

TEST(Animator, SceneCheckRejectsBrokenClips) {
    const char* bad[] = {
        R"({"objects":[{"name":"M","components":[{"class":"Animator","bools":["a"],"clips":[{"name":"x","whileBool":"b"}]}]}]})",
        R"({"objects":[{"name":"M","components":[{"class":"Animator","clips":[{"name":"x","duration":0}]}]}]})",
        R"({"objects":[{"name":"M","components":[{"class":"Animator","clips":[{"name":"x","events":[{"time":0.5,"operation":"Nope"}]}]}]}]})",
        R"({"objects":[{"name":"M","components":[{"class":"AnimProbe"},{"class":"Animator","clips":[{"name":"x","duration":1,
            "events":[{"time":0.5,"operation":"Step"},{"time":0.2,"operation":"Step"}]}]}]}]})",
    };
    for (const char* scene : bad) {
        TestWorld tw;
        tw.world.registry().add<AnimProbe>();
        EXPECT_FALSE(tw.load(scene)) << scene;
        EXPECT_EQ(tw.errors.size(), 1u);
    }
}

} // namespace
