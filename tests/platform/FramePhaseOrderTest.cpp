// The order of work in one frame, read back from a recording: a click, the frame's time, the
// behaviours' fixed steps before the physics of that step, frame callbacks, timed calls,
// routines, tweens and the late services, each after the one before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Collider.hpp"
#include "platform/Routine.hpp"
#include "platform/Service.hpp"
#include "platform/Tween.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// Writes each phase of the frame as "|phase"; added last, so it runs after the engine's own
// services of each phase.
class PhaseRecorder final : public eng::Service {
public:
    void run(eng::World& world, eng::FramePhase phase) override {
        static constexpr const char* names[] = {"|input", "|fixed", "|frame", "|tweens", "|late"};
        world.log().write(names[static_cast<int>(phase)]);
    }
};

// Logs its own callbacks. Its click schedules one of each kind of later work, and has the next
// fixed step move it into the gate.
class Recorder final : public eng::Component {
    ENG_COMPONENT(Recorder)
public:
    bool moveInNextStep = false;
    double clickSawTime = -1.0;

    void start() override { debugLog("start"); }
    void fixedStep() override {
        debugLog("step");
        if (moveInNextStep) transform().setPosition({10.0f, 0.0f, 0.0f});
        moveInNextStep = false;
    }
    void frame() override { debugLog("frame"); }
    void triggerEnter(eng::Collider&) override { debugLog("trigger"); }
    void Clicked() {
        debugLog("click");
        clickSawTime = time().time;
        moveInNextStep = true;
        invoke("Timed", 0.0f);
        startRoutine(waitAFrame());
        eng::tweenFloat(
            *this, [] { return 0.0f; }, [](float) {}, 1.0f, 0.0f)
            .onComplete([this] { debugLog("tween"); });
    }
    void Timed() { debugLog("timed"); }
    eng::Routine waitAFrame() {
        co_await eng::nextFrame();
        debugLog("routine");
    }
    std::span<const eng::Operation> operations() const override {
        static constexpr eng::Operation ops[] = {eng::op<&Recorder::Clicked>("Clicked"),
                                                 eng::op<&Recorder::Timed>("Timed")};
        return ops;
    }
};

TEST(FramePhases, RunInTheirOrderWithinOneFrame) {
    TestWorld t;
    t.world.registry().add<Recorder>();
    t.world.addService<PhaseRecorder>();
    ASSERT_TRUE(t.load(R"({"objects":[
      {"name":"Mover","id":"m","components":[{"class":"Recorder"},{"class":"BoxCollider","isTrigger":true}]},
      {"name":"Gate","position":[10,0,0],"components":[{"class":"BoxCollider","isTrigger":true}]},
      {"name":"Canvas","components":[{"class":"Canvas"}],"children":[
        {"name":"Button","components":[{"class":"RectTransform","size":[200,100]},
          {"class":"Button","onClick":[{"target":"m","component":"Recorder","operation":"Clicked"}]}]}]}
    ]})"))
        << (t.errors.empty() ? "" : t.errors.back());
    using Lines = std::vector<std::string>;
    t.world.input().queueDown({540, 960});
    t.steps(1); // one fixed step per frame
    EXPECT_EQ(t.lines(), (Lines{"|input", "start", "step", "|fixed", "frame", "|frame", "|tweens", "|late"}));

    t.world.log().clearLines();
    const double before = t.world.time().time;
    t.world.input().queueUp();
    t.steps(1);
    EXPECT_EQ(t.lines(),
              (Lines{"click", "|input", "step", "trigger", "|fixed", "frame", "|frame", "timed", "|tweens", "|late"}))
        << "the click before the frame's time, physics after the behaviours' step, then the rest";
    EXPECT_EQ(t.at("Mover")->getComponent<Recorder>()->clickSawTime, before);

    t.world.log().clearLines();
    t.steps(1);
    EXPECT_EQ(t.lines(), (Lines{"|input", "step", "|fixed", "frame", "|frame", "routine", "tween", "|tweens", "|late"}))
        << "a routine's wait and a new tween's first update come in the next frame";
}

} // namespace
