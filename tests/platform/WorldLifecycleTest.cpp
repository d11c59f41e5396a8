// Lifecycle of objects and components: created before any start, start before the first step,
// late creation of inactive objects, deferred destroys, routines and timed calls around
// deactivation and destruction.
#include <gtest/gtest.h>

#include "platform/EngineProbes.hpp"
#include "support/TestWorld.hpp"

namespace {

using probes::Probe;
using probes::probeOn;
using Lines = std::vector<std::string>;

// Checks when objects and components are created, started, called and destroyed, mostly by
// comparing the probe's log with the exact lines expected. Tests build scenes from JSON text, run
// frames or steps, and clear the log between phases so that a comparison covers one phase only.
// Destroyed things are watched through Refs, which turn empty once the object is gone, where a raw
// pointer would dangle. Marker adds no behaviour; it stands beside a probe to show that destroying
// one component leaves the others.
class Marker final : public eng::Component {
    ENG_COMPONENT(Marker)
};

struct WorldLifecycle : ::testing::Test {
    testing_support::TestWorld tw;
    // Scene text names component classes as strings, so both kinds are registered before a test
    // loads anything.
    WorldLifecycle() {
        probes::addProbes(tw.world);
        tw.world.registry().add<Marker>();
    }
    void clear() { tw.world.log().clearLines(); }
};

constexpr const char* kQuietProbe = R"({"class": "Probe", "logFrames": false, "logSteps": false})";

// The extra text goes straight after the components array, so it must begin with its own comma, as
// in the children passed by the first test below.
std::string quietObject(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + kQuietProbe + "]" + extra + "}";
}

// Logs before it waits, so starting it gives one tick at once and each later resume gives one
// more. It never ends by itself; something outside has to stop it.
eng::Routine ticker(Probe& p) {
    for (;;) {
        p.say("tick");
        co_await eng::nextFrame();
    }
}

TEST_F(WorldLifecycle, CreatesAllOfASceneBeforeAnyStart) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("A", R"(, "children": [)" + quietObject("B") + "]") + ", " +
                        quietObject("C") + "]}"));
    // A parent comes before its child, and the child before the next root.
    EXPECT_EQ(tw.lines(), (Lines{"A created", "B created", "C created"}));
    clear();
    tw.frames(1);
    EXPECT_EQ(tw.lines(), (Lines{"A start", "B start", "C start"}));
}

TEST_F(WorldLifecycle, StartRunsBeforeTheFirstFixedStepAndFrame) {
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "A", "components": [{"class": "Probe"}]}]})"));
    tw.steps(2);
    // Start is logged once, ahead of the first step, and in each round the step comes before the
    // frame.
    EXPECT_EQ(tw.lines(), (Lines{"A created", "A start", "A step", "A frame", "A step", "A frame"}));
}

TEST_F(WorldLifecycle, ComponentAddedDuringAFrameIsCreatedAtOnceAndStartsBeforeItsFirstStep) {
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "Host"}]})"));
    tw.frames(1);
    Probe& p = tw.find("Host")->addComponent<Probe>();
    // The created line is written inside addComponent, while start waits for the next frame.
    EXPECT_EQ(tw.lines(), (Lines{"Host created"}));
    clear();
    tw.steps(1);
    EXPECT_EQ(tw.lines(), (Lines{"Host start", "Host step", "Host frame"}));
    (void)p;
}

TEST_F(WorldLifecycle, InactiveObjectsAreCreatedOnFirstActivationAndStartBeforeTheirFirstStep) {
    ASSERT_TRUE(tw.load(R"({"objects": [
        {"name": "Hidden", "active": false, "components": [{"class": "Probe"}]},
        {"name": "Parent", "active": false, "children": [)" +
                        quietObject("Kid") + R"(]}]})"));
    tw.steps(3);
    EXPECT_TRUE(tw.lines().empty());

    tw.at("Hidden")->setActive(true);
    // Activation creates the component within the call itself; no frame has run in between.
    EXPECT_EQ(tw.lines(), (Lines{"Hidden created"}));
    clear();
    tw.steps(1);
    EXPECT_EQ(tw.lines(), (Lines{"Hidden start", "Hidden step", "Hidden frame"}));

    clear();
    tw.at("Parent")->setActive(true);
    // Kid was active in its own right and hidden only by its parent, so showing the parent is
    // enough to create it.
    EXPECT_EQ(tw.lines(), (Lines{"Kid created"}));

    // Created and started once only, however often the object is shown again.
    tw.at("Hidden")->setActive(false);
    tw.at("Hidden")->setActive(true);
    // Kid's start was still due and runs now. Hidden had its start earlier and gets neither line
    // again.
    tw.steps(1);
    EXPECT_EQ(tw.count("Hidden created"), 0u);
    EXPECT_EQ(tw.count("Kid start"), 1u);
    EXPECT_EQ(tw.count("Hidden start"), 0u);
}

TEST_F(WorldLifecycle, ReparentingUnderAnActiveParentCreatesTheObject) {
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "Shelf", "active": false, "children": [)" + quietObject("Box") +
                        R"(]}, {"name": "Table"}]})"));
    // Box is active itself, so leaving the inactive Shelf for Table makes it active in the
    // hierarchy and creates it within this call.
    tw.at("Shelf/Box")->setParent(tw.find("Table"));
    EXPECT_EQ(tw.lines(), (Lines{"Box created"}));
    tw.frames(1);
    EXPECT_TRUE(tw.logged("Box start"));
}

TEST_F(WorldLifecycle, ObjectReactivatedBeforeItsStartStillStartsOnce) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("A") + "]}"));
    // Hidden after it was created but before any frame could start it, so the start stays pending.
    tw.find("A")->setActive(false);
    tw.frames(2);
    EXPECT_FALSE(tw.logged("A start"));
    tw.at("A")->setActive(true);
    // A second frame gives a repeated start the chance to show.
    tw.frames(2);
    EXPECT_EQ(tw.count("A start"), 1u);
}

TEST_F(WorldLifecycle, DisabledAtLoadStartsWhenFirstEnabled) {
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "A", "components": [{"class": "Probe", "enabled": false}]}]})"));
    tw.steps(2);
    // Unlike an inactive object, a disabled component is created at load; only its start and later
    // callbacks wait.
    EXPECT_EQ(tw.lines(), (Lines{"A created"}));
    clear();
    probeOn(tw.find("A"))->setEnabled(true);
    tw.steps(1);
    EXPECT_EQ(tw.lines(), (Lines{"A start", "A step", "A frame"}));
}

TEST_F(WorldLifecycle, ObjectDestroyedInItsOwnCreatedGetsNoStartNorAnyCallback) {
    ASSERT_TRUE(
        tw.load(R"({"objects": [{"name": "Extra", "components": [{"class": "Probe", "destroyInCreated": true}]}]})"));
    eng::Ref<eng::GameObject> extra = tw.at("Extra")->ref();
    // The object has already destroyed itself but exists until the end of a frame, so the call is
    // accepted. It must then be dropped, although it is due at once.
    probeOn(extra.get())->invoke("Ping", 0.0f);
    EXPECT_TRUE(extra);
    EXPECT_FALSE(extra->activeInHierarchy());
    tw.steps(3);
    EXPECT_EQ(tw.lines(), (Lines{"Extra created"}));
    EXPECT_FALSE(extra);
    EXPECT_EQ(tw.at("Extra"), nullptr);
}

TEST_F(WorldLifecycle, DestroyWaitsForTheEndOfTheFrameAndTheObjectIsInactiveMeanwhile) {
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "A", "components": [{"class": "Probe", "logSteps": false}]},
        {"name": "B", "components": [{"class": "Probe", "logSteps": false}], "children": [{"name": "BKid"}]}]})"));
    tw.frames(1);
    eng::Ref<eng::GameObject> b = tw.find("B")->ref();
    eng::Ref<eng::GameObject> kid = tw.find("BKid")->ref();
    eng::Ref<Probe> bProbe = probeOn(b.get())->ref<Probe>();
    // Shows that the checks inside the hook were reached, since the hook returns early when b is
    // empty.
    bool checked = false;
    probeOn(tw.find("A"))->onFrame = [&](Probe& a) {
        if (!b) return;
        b->destroy();
        checked = true;
        // Within the callback the destroy is only marked: both Refs still hold, the mark covers
        // the child, and lookups by name already skip both objects.
        EXPECT_TRUE(b);
        EXPECT_TRUE(kid);
        EXPECT_FALSE(b->activeInHierarchy());
        EXPECT_TRUE(kid->isDestroyed());
        EXPECT_EQ(a.world().find("B"), nullptr);
        EXPECT_EQ(a.world().find("BKid"), nullptr);
    };
    clear();
    tw.frames(1);
    EXPECT_TRUE(checked);
    // B comes after A in the frame, and being inactive it misses its callback in this same frame.
    EXPECT_EQ(tw.lines(), (Lines{"A frame"}));
    EXPECT_FALSE(b);
    EXPECT_FALSE(kid);
    EXPECT_FALSE(bProbe);
    EXPECT_EQ(tw.world.loadedScenes().front()->roots().size(), 1u);
}

TEST_F(WorldLifecycle, DestroyingOneComponentKeepsItsObjectAndTheOthers) {
    ASSERT_TRUE(tw.load(
        R"({"objects": [{"name": "Heart", "components": [{"class": "Marker"}, {"class": "Probe", "logSteps": false}]}]})"));
    tw.frames(1);
    eng::GameObject* heart = tw.find("Heart");
    eng::Ref<Probe> probe = heart->getComponent<Probe>()->ref<Probe>();
    probe->destroy();
    heart->transform().destroy(); // an object keeps its transform
    // Lookups leave the component out at once, though the Ref shows that it lives until the end of
    // the frame.
    EXPECT_EQ(heart->getComponent<Probe>(), nullptr);
    EXPECT_TRUE(probe);
    clear();
    tw.frames(2);
    EXPECT_TRUE(tw.lines().empty());
    EXPECT_FALSE(probe);
    ASSERT_EQ(tw.find("Heart"), heart);
    EXPECT_NE(heart->getComponent<Marker>(), nullptr);
    EXPECT_NE(heart->getComponent<eng::Transform>(), nullptr);
    // The transform and Marker remain.
    EXPECT_EQ(heart->components().size(), 2u);
}

TEST_F(WorldLifecycle, RoutinesStopForGoodWhenTheirObjectIsDeactivated) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("R") + ", " + quietObject("Other") + "]}"));
    tw.frames(1);
    Probe* r = probeOn(tw.find("R"));
    clear();
    r->startRoutine(ticker(*r));
    EXPECT_EQ(tw.count("R tick"), 1u); // runs at once up to its first wait
    tw.frames(2);
    // One tick at the start and one in each of the two frames.
    EXPECT_EQ(tw.count("R tick"), 3u);
    r->gameObject().setActive(false);
    tw.frames(1);
    r->gameObject().setActive(true);
    tw.frames(2);
    // Still 3 after the object is shown again: deactivation ends a routine and does not merely
    // pause it.
    EXPECT_EQ(tw.count("R tick"), 3u);
}

TEST_F(WorldLifecycle, RoutinesStopEvenWhenTheObjectIsShownAgainInTheSameFrame) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("R") + ", " + quietObject("Blinker") + "]}"));
    tw.frames(1);
    Probe* r = probeOn(tw.find("R"));
    r->startRoutine(ticker(*r));
    probeOn(tw.find("Blinker"))->onFrame = [r](Probe&) {
        r->gameObject().setActive(false);
        r->gameObject().setActive(true);
    };
    tw.frames(3);
    // The only tick is the one from the start. Blinker hides and shows R in the first frame before
    // the routine would resume, and being active again does not bring it back.
    EXPECT_EQ(tw.count("R tick"), 1u);
}

TEST_F(WorldLifecycle, RoutineThatHidesItsOwnObjectFinishesItsStepAndStops) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("R") + "]}"));
    tw.frames(1);
    Probe* r = probeOn(tw.find("R"));
    // The probe is a parameter and not a capture, because a coroutine keeps its parameters in its
    // own frame but reaches captures through the lambda object.
    auto hider = [](Probe& p) -> eng::Routine {
        co_await eng::nextFrame();
        p.gameObject().setActive(false);
        // Still runs, because a routine is not torn down in the middle of its own step. It ends at
        // the next wait.
        p.say("hidden");
        co_await eng::nextFrame();
        p.say("after");
    };
    r->startRoutine(hider(*r));
    tw.frames(3);
    EXPECT_TRUE(tw.logged("R hidden"));
    EXPECT_FALSE(tw.logged("R after"));
}

TEST_F(WorldLifecycle, RoutineMayStartManyRoutinesWhileItRuns) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("R") + "]}"));
    tw.frames(1);
    Probe* r = probeOn(tw.find("R"));
    auto spawner = [](Probe& p) -> eng::Routine {
        co_await eng::nextFrame();
        for (int i = 0; i < 64; ++i) p.startRoutine(ticker(p)); // the routine list grows under us
        co_await eng::nextFrame();
        p.say("spawner done");
    };
    r->startRoutine(spawner(*r));
    // Frame 1 starts the 64 tickers, frame 2 lets the spawner finish, and frames 2 and 3 each add
    // 64 ticks, 192 in all.
    tw.frames(3);
    EXPECT_TRUE(tw.logged("R spawner done"));
    EXPECT_EQ(tw.count("R tick"), 64u * 3u); // at once, then in each of the next two frames
}

TEST_F(WorldLifecycle, TimedCallsRunOnDisabledComponentsAndInactiveObjects) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("Off") + ", " + quietObject("Gone") + "]}"));
    tw.frames(1);
    Probe* off = probeOn(tw.find("Off"));
    off->invoke("Ping", 0.05f);
    off->invoke("Pong", 0.1f);
    // Disabled and inactive at once, so neither state may hold back a call already scheduled.
    off->setEnabled(false);
    off->gameObject().setActive(false);
    Probe* gone = probeOn(tw.find("Gone"));
    gone->invoke("Ping", 0.05f);
    // Destroying the component drops its call, which must also leave the pending count checked at
    // the end.
    gone->destroy();
    tw.frames(10);
    EXPECT_EQ(tw.count("Off Ping"), 1u);
    EXPECT_EQ(tw.count("Off Pong"), 1u);
    EXPECT_FALSE(tw.logged("Gone Ping"));
    EXPECT_EQ(tw.world.pendingTimedCalls(), 0u);
}

TEST_F(WorldLifecycle, TimedCallDueInTheFrameItsObjectIsDestroyedIsDropped) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("Killer") + ", " + quietObject("Victim") + "]}"));
    eng::Ref<eng::GameObject> victim = tw.find("Victim")->ref();
    probeOn(victim.get())->invoke("Ping", 0.5f);
    int frame = 0;
    probeOn(tw.find("Killer"))->onFrame = [&](Probe&) {
        if (++frame == 2 && victim) victim->destroy(); // frames before timed calls
    };
    // The second frame reaches the 0.5 s due time, just as Killer destroys the victim. Two more
    // frames show that the call was dropped and not put off.
    tw.frames(4, 0.25f);
    EXPECT_FALSE(tw.logged("Victim Ping"));
    EXPECT_FALSE(victim);
}

TEST_F(WorldLifecycle, EditModeOnlyDrawsEditorCallbacksOfActiveEnabledComponents) {
    // Set before the load, so not even the created callbacks run and the log holds editor draws
    // alone.
    tw.world.setEditMode(true);
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "A", "components": [{"class": "Probe"}]},
        {"name": "Off", "components": [{"class": "Probe", "enabled": false}]},
        {"name": "Hidden", "active": false, "components": [{"class": "Probe"}]}]})"));
    tw.frames(2);
    // One line for each of the two frames, from A only: the disabled and the inactive probe stay
    // silent.
    EXPECT_EQ(tw.lines(), (Lines{"A editorDraw", "A editorDraw"}));
    EXPECT_EQ(tw.world.time().fixedStepCount, 0u);
}

TEST_F(WorldLifecycle, UnknownOperationNameIsAProgrammingError) {
    ASSERT_TRUE(tw.load(R"({"objects": [)" + quietObject("A") + "]}"));
    // The name is checked when the call is scheduled, so the misspelling throws here and not a
    // second later when it falls due.
    EXPECT_THROW(probeOn(tw.find("A"))->invoke("Pnig", 1.0f), std::logic_error);
}

} // namespace
