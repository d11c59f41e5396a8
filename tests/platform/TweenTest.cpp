// Tweens against the frame loop: end values land exactly at the duration, easing shapes the
// way there, overlapping tweens write in creation order, callbacks chain, dead targets stop
// quietly, and everything counts scaled time with the same boundary rule as timed calls.
#include "platform/Tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Image.hpp"
#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;

using eng::Vec3;
using testing_support::TestWorld;

// Checks tweens by running frames of 0.1 s and reading the tweened value after them. Each test
// builds its own Fixture, whose world holds a probe with a float to tween, a child under a moved
// and scaled parent, and an image with alpha 0. A tween made between frames moves in the next
// frame, while one made inside a frame or completion callback waits for the frame after. Callbacks
// capture the test's locals by reference, so those locals must outlive the frames that are run.
constexpr float kStep = 0.1f; // real seconds per test frame

// A behaviour with a float to tween and a hook that starts tweens from its frame callback,
// so tests can start tweens mid-frame the way game code does.
class TweenProbe final : public eng::Component {
    ENG_COMPONENT(TweenProbe)
public:
    float value = 0.0f;
    std::function<void(TweenProbe&)> onFrame;
    std::vector<std::string> calls;

    void frame() override {
        if (onFrame) {
            // Moved into a local first, so the function stays alive through its own call even if
            // that call assigns a new hook.
            auto f = std::move(onFrame);
            f(*this);
        }
    }
    // Records the frame number, so a test can compare it with the frame in which a tween
    // completed.
    void Ping() { calls.push_back("timed at frame " + std::to_string(time().frameCount)); }
    std::span<const eng::Operation> operations() const override {
        // The array is static because the returned span only points at it. The text is the name
        // that tests pass to invoke.
        static constexpr eng::Operation ops[] = {eng::op<&TweenProbe::Ping>("Ping")};
        return ops;
    }
    // The getter and setter capture this, so they may run only while the probe lives. Passing the
    // probe as owner is what ends the tween when it is destroyed.
    eng::TweenHandle tweenValue(float to, float duration) {
        return eng::tweenFloat(
            *this, [this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

struct Fixture {
    TestWorld tw;
    eng::GameObject* a = nullptr;
    eng::GameObject* child = nullptr;
    TweenProbe* probe = nullptr;

    Fixture() {
        tw.world.registry().add<TweenProbe>();
        bool ok = tw.load(R"({"objects":[
            {"name":"A","position":[1,2,3],"components":[{"class":"TweenProbe"}]},
            {"name":"Parent","position":[10,0,0],"scale":[2,2,2],"children":[{"name":"Child","position":[1,0,0]}]},
            {"name":"Icon","components":[{"class":"Image","color":[1,1,1,0]}]}]})");
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is reported with its last error text and the setup goes on.
        EXPECT_TRUE(ok) << (tw.errors.empty() ? "" : tw.errors.back());
        a = tw.find("A");
        child = tw.at("Parent/Child");
        probe = a->getComponent<TweenProbe>();
    }
    eng::Tweens& tweens() { return *tw.world.service<eng::Tweens>(); }
    void frames(int n) { tw.frames(n, kStep); }
};

TEST(Tween, ReachesTheEndValueExactlyAtTheDuration) {
    Fixture f;
    auto& t = f.a->transform();
    eng::tweenPosition(t, {5, 2, 3}, 0.5f).setEase(eng::Ease::Linear);
    f.frames(4); // 0.4 s of 0.5 s
    // 0.4 of 0.5 s is 0.8 of the way along the 4 units from x 1 to x 5, which gives 4.2.
    expectVec(t.position(), {1 + 4 * 0.8f, 2, 3});
    f.frames(1);
    EXPECT_EQ(t.position(), Vec3(5, 2, 3)); // exactly, not nearly
    EXPECT_EQ(f.tweens().running(), 0u);
    // Further frames show that a finished tween no longer writes.
    f.frames(3);
    EXPECT_EQ(t.position(), Vec3(5, 2, 3));
}

TEST(Tween, PositionIsWorldAndScaleIsLocal) {
    Fixture f;
    auto& c = f.child->transform();
    eng::tweenPosition(c, {0, 4, 0}, 0.2f);
    eng::tweenLocalScale(c, {3, 3, 3}, 0.2f);
    f.frames(2);
    expectVec(c.position(), {0, 4, 0});
    // The local value undoes the parent: (0 - 10) / 2 = -5 and 4 / 2 = 2.
    expectVec(c.localPosition(), {-5, 2, 0}); // under a parent at x 10 with scale 2
    EXPECT_EQ(c.localScale(), Vec3(3, 3, 3));
    expectVec(c.lossyScale(), {6, 6, 6});
}

TEST(Tween, DefaultAndChosenEasingsShapeTheWay) {
    Fixture f;
    f.probe->tweenValue(100.0f, 1.0f); // default: OutQuad
    auto& t = f.a->transform();
    eng::tweenLocalScale(t, {2, 2, 2}, 1.0f).setEase(eng::Ease::InCubic);
    f.frames(5);
    // At half the time OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way to 100.
    EXPECT_NEAR(f.probe->value, 75.0f, 1e-3f);
    // InCubic has covered 0.5 cubed, 0.125, of the one unit from 1 to 2.
    EXPECT_NEAR(t.localScale().x, 1.0f + 0.125f, 1e-4f);
}

TEST(Tween, AlphaTweensTheImageColour) {
    Fixture f;
    auto* image = f.tw.find("Icon")->getComponent<eng::Image>();
    eng::tweenAlpha(*image, 1.0f, 0.4f).setEase(eng::Ease::Linear);
    f.frames(2);
    // The alpha starts at the 0 given in the scene, so half of the 0.4 s brings it to 0.5.
    EXPECT_NEAR(image->alpha(), 0.5f, 1e-5f);
    EXPECT_EQ(image->color.x, 1.0f);
    f.frames(2);
    EXPECT_EQ(image->alpha(), 1.0f);
}

TEST(Tween, OverlappingTweensWriteInCreationOrderAndCompleteInOrder) {
    Fixture f;
    std::vector<std::string> order;
    f.probe->tweenValue(10.0f, 0.3f).setEase(eng::Ease::Linear).onComplete([&] { order.push_back("first"); });
    f.probe->tweenValue(-10.0f, 0.3f).setEase(eng::Ease::Linear).onComplete([&] {
        order.push_back("second saw " + eng::formatFloat(f.probe->value));
    });
    f.frames(1);
    // Both read 0 at creation; the later one writes last.
    EXPECT_NEAR(f.probe->value, -10.0f / 3.0f, 1e-4f);
    f.frames(2);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "first");
    // The second callback reads -10, so it runs after its own tween's last write and not merely
    // after the first tween's.
    EXPECT_EQ(order[1], "second saw -10");
    EXPECT_EQ(f.probe->value, -10.0f);
}

TEST(Tween, CallbackSeesTheEndValueAndMayChainNewTweens) {
    // The tutorial hand's cycle: right by 500, then back, and round again.
    Fixture f;
    auto& t = f.a->transform();
    const Vec3 start = t.position();
    int cycles = 0;
    // A std::function lets the lambda call itself by name. It is captured by reference, so it must
    // live as long as frames may run the callbacks.
    std::function<void()> cycle = [&] {
        eng::tweenPosition(t, t.position() + Vec3(500, 0, 0), 0.5f).onComplete([&] {
            // The exact end value is in place before the callback runs, so the next leg starts
            // from it and the legs do not drift.
            EXPECT_EQ(t.position(), start + Vec3(500, 0, 0));
            eng::tweenPosition(t, t.position() - Vec3(500, 0, 0), 0.5f).onComplete([&] {
                ++cycles;
                cycle();
            });
        });
    };
    cycle();
    f.frames(5);
    expectVec(t.position(), start + Vec3(500, 0, 0));
    f.frames(4); // the leg started in frame 5 moves from frame 6 on: 0.4 s of 0.5 s
    // At 0.8 of the time OutQuad has covered 1 - 0.2 * 0.2 = 0.96 of the way back, so 0.04 * 500 =
    // 20 units remain.
    expectVec(t.position(), start + Vec3(500 * (1.0f - 0.96f), 0, 0), 1e-2f);
    f.frames(1);
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(t.position(), start);
    // The one still running is the first leg of the next cycle, made by the callback and not yet
    // moved.
    EXPECT_EQ(f.tweens().running(), 1u);
}

TEST(Tween, DestroyedTargetOrOwnerStopsQuietly) {
    Fixture f;
    bool called = false;
    int writes = 0;
    eng::tweenPosition(f.child->transform(), {0, 0, 0}, 0.3f).onComplete([&] { called = true; });
    eng::tweenFloat(
        *f.probe, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 0.3f)
        .onComplete([&] { called = true; });
    f.frames(1);
    EXPECT_EQ(writes, 1);
    // This takes the child with it, which is the position tween's target.
    f.tw.find("Parent")->destroy();
    f.probe->destroy(); // the float tween's owner
    // Well past the 0.3 s duration, so a tween that had survived would have written again and
    // called back.
    f.frames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(f.tweens().running(), 0u);
    EXPECT_EQ(f.tw.find("Parent"), nullptr);
}

TEST(Tween, TargetsKeepTweeningWhileInactiveAndAcrossLoadsWhileAlive) {
    Fixture f;
    f.tw.world.dontDestroyOnLoad(*f.a);
    auto& survivor = f.a->transform();
    auto& lost = f.child->transform();
    bool lostDone = false;
    eng::tweenLocalScale(survivor, {4, 4, 4}, 0.5f);
    eng::tweenLocalScale(lost, {4, 4, 4}, 0.5f).onComplete([&] { lostDone = true; });
    // Hidden before the first frame, so all of this tween's progress is made while its target is
    // inactive.
    f.a->setActive(false);
    f.frames(1);
    ASSERT_TRUE(f.tw.load(R"({"objects":[{"name":"Other"}]})", 1, "next"));
    // With the frame before the load this makes 0.5 s, so the survivor must end here, having lost
    // no time to the load.
    f.frames(4);
    EXPECT_EQ(survivor.localScale(), Vec3(4, 4, 4));
    EXPECT_FALSE(lostDone);
    EXPECT_EQ(f.tweens().running(), 0u);
}

TEST(Tween, FromStartsAtTheGivenValueAtOnce) {
    Fixture f;
    auto& t = f.a->transform();
    eng::tweenPosition(t, {0, 0, 0}, 0.2f).from(Vec3(8, 0, 0)).setEase(eng::Ease::Linear);
    // No frame has run yet: from writes the start value itself, in place of the position read at
    // creation.
    EXPECT_EQ(t.position(), Vec3(8, 0, 0));
    auto* image = f.tw.find("Icon")->getComponent<eng::Image>();
    image->setAlpha(0.3f);
    eng::tweenAlpha(*image, 0.0f, 0.2f).from(1.0f).setEase(eng::Ease::Linear);
    EXPECT_EQ(image->alpha(), 1.0f);
    f.frames(1);
    expectVec(t.position(), {4, 0, 0});
    EXPECT_NEAR(image->alpha(), 0.5f, 1e-5f);
}

TEST(Tween, SnappingWritesWholeUnits) {
    Fixture f;
    auto& t = f.a->transform();
    eng::tweenPosition(t, {10.0f, 7.0f, -3.0f}, 1.0f).setSnapping(true).setEase(eng::Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        f.frames(1);
        Vec3 p = t.position();
        // A written value must equal its own rounding. In the first frame x would be 1.9 and is
        // written as 2.
        EXPECT_EQ(p, Vec3(std::round(p.x), std::round(p.y), std::round(p.z)));
    }
    EXPECT_EQ(t.position(), Vec3(10, 7, -3));
    f.probe->tweenValue(3.0f, 0.4f).setSnapping(true).setEase(eng::Ease::Linear);
    f.frames(1);
    EXPECT_EQ(f.probe->value, 1.0f); // 0.75 rounds to 1
}

TEST(Tween, CountsScaledTime) {
    Fixture f;
    f.tw.world.time().timeScale = 0.5f;
    bool done = false;
    f.probe->tweenValue(1.0f, 1.0f).onComplete([&] { done = true; });
    // 19 frames at half speed make 0.95 s of game time, one frame short of the duration.
    f.frames(19);
    EXPECT_FALSE(done);
    f.frames(1); // 2 s of real time
    EXPECT_TRUE(done);

    f.tw.world.time().timeScale = 0.0f;
    // So short that any frame in which time moves would complete it.
    f.probe->tweenValue(5.0f, 0.001f);
    f.frames(10);
    EXPECT_EQ(f.probe->value, 1.0f); // frozen while time stands still
    f.tw.world.time().timeScale = 1.0f;
    f.frames(1);
    EXPECT_EQ(f.probe->value, 5.0f);
}

TEST(Tween, EndsInTheSameFrameAsATimedCallOfTheSameLength) {
    // A tween started in a frame callback first moves in the next frame; a 0.001 s tween is
    // complete then, and a 0.6 s fade ends in the frame a 0.6 s timed call runs.
    Fixture f;
    // Uses up frame 1, so that the hook set below runs in frame 2.
    f.frames(1);
    std::vector<std::string> seen;
    f.probe->onFrame = [&](TweenProbe& p) {
        p.tweenValue(9.0f, 0.001f).onComplete([&] {
            seen.push_back("short at frame " + std::to_string(f.tw.world.time().frameCount));
        });
        p.tweenValue(1.0f, 0.6f).onComplete([&] {
            seen.push_back("fade at frame " + std::to_string(f.tw.world.time().frameCount));
        });
        p.invoke("Ping", 0.6f);
    };
    f.frames(1); // frame 2 starts them
    EXPECT_TRUE(seen.empty());
    f.frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "short at frame 3");
    // The fade gets its first 0.1 s in frame 3 and reaches 0.6 s in frame 8, the same frame as the
    // timed call.
    f.frames(6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "fade at frame 8");
    ASSERT_EQ(f.probe->calls.size(), 1u);
    EXPECT_EQ(f.probe->calls[0], "timed at frame 8");
}

TEST(Tween, StaleHandlesNeverReachAReusedSlot) {
    Fixture f;
    eng::TweenHandle old = f.probe->tweenValue(1.0f, 0.1f);
    // One frame completes the 0.1 s tween, which frees its slot for the next one.
    f.frames(1);
    EXPECT_FALSE(old.isRunning());
    bool wrongCallback = false;
    eng::TweenHandle fresh = f.probe->tweenValue(2.0f, 0.2f).setEase(eng::Ease::Linear);
    // Each of these calls must do nothing. Had they reached the new tween, the easing and the
    // start of 100 would spoil the 1.5 expected halfway from 1 to 2.
    old.onComplete([&] { wrongCallback = true; }).setEase(eng::Ease::InExpo).from(100.0f);
    EXPECT_TRUE(fresh.isRunning());
    f.frames(1);
    EXPECT_NEAR(f.probe->value, 1.5f, 1e-5f);
    f.frames(1);
    EXPECT_FALSE(wrongCallback);
    EXPECT_EQ(f.probe->value, 2.0f);
}

TEST(Tween, ThousandsRunAtOnceAndReuseTheirSlots) {
    Fixture f;
    int completed = 0;
    for (int i = 0; i < 3000; ++i) f.probe->tweenValue(static_cast<float>(i), 0.2f).onComplete([&] { ++completed; });
    EXPECT_EQ(f.tweens().running(), 3000u);
    f.frames(2);
    EXPECT_EQ(completed, 3000);
    EXPECT_EQ(f.probe->value, 2999.0f); // the last created writes last
    for (int i = 0; i < 3000; ++i) f.probe->tweenValue(0.0f, 0.2f);
    // Still 3000, not 6000: the finished batch no longer counts.
    EXPECT_EQ(f.tweens().running(), 3000u);
    f.frames(2);
    EXPECT_EQ(f.tweens().running(), 0u);
}

} // namespace
