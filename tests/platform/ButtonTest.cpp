// Clicks: a press and a release on the same interactable button, topmost target first,
// dispatched before frame callbacks; click bindings checked against the scene at load.
#include "platform/Button.hpp"
#include "platform/Canvas.hpp"
#include "platform/Image.hpp"
#include "platform/Overlay.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

using eng::Vec2;
using testing_support::TestWorld;

// Target of the scene's click bindings, which find its operations by their published names. Each
// operation logs its own word, so a test can tell which binding ran and in what order.
class ClickRecorder final : public eng::Component {
    ENG_COMPONENT(ClickRecorder)
public:
    bool isBehaviour() const override { return false; }
    void Clicked() { debugLog("clicked"); }
    void Second() { debugLog("second"); }
    std::span<const eng::Operation> operations() const override {
        // Static, because the returned span only points at the array and would dangle if it were a
        // local.
        static constexpr eng::Operation ops[] = {eng::op<&ClickRecorder::Clicked>("Clicked"),
                                                 eng::op<&ClickRecorder::Second>("Second")};
        return ops;
    }
};

// Marks in the log where frame callbacks run, so clicks can be placed before or after them.
class FrameLogger final : public eng::Component {
    ENG_COMPONENT(FrameLogger)
public:
    void frame() override { debugLog("frame"); }
};

// A 200 x 100 button at the screen centre (440..640 x 910..1010) with an icon on it, a
// full-screen cover above it (inactive), and before them a canvas at a higher sort order.
constexpr const char* kScene = R"({"objects":[
  {"name":"Handler","id":"h","components":[{"class":"ClickRecorder"}]},
  {"name":"Top","active":false,"components":[{"class":"Canvas","sortOrder":1}],"children":[
    {"name":"Other","components":[{"class":"RectTransform","size":[200,100]},
      {"class":"Button","onClick":[{"target":"h","component":"ClickRecorder","operation":"Second"}]}]}]},
  {"name":"Canvas","components":[{"class":"Canvas"}],"children":[
    {"name":"Play","components":[{"class":"RectTransform","size":[200,100]},{"class":"Image","sprite":"button"},
      {"class":"Button","onClick":[{"target":"h","component":"ClickRecorder","operation":"Clicked"}]}],
     "children":[{"name":"Icon","components":[{"class":"RectTransform","size":[50,50]},{"class":"Image"}]}]},
    {"name":"Cover","active":false,"components":[{"class":"RectTransform","size":[1080,1920]},{"class":"Image"}]}
  ]}
]})";

// The screen centre, which lies on the icon (515..565 x 935..985) as well as on the button beneath
// it.
constexpr Vec2 kOnButton{540, 960};
constexpr Vec2 kOnButtonEdge{460, 960}; // on the button, off its icon
constexpr Vec2 kOffButton{100, 100};

// A fresh world with the scene above. The two classes are registered before the load, since the
// scene names ClickRecorder and a component class has to be known by then.
struct ClickWorld {
    TestWorld tw;
    ClickWorld() {
        tw.world.registry().add<ClickRecorder>();
        tw.world.registry().add<FrameLogger>();
        EXPECT_TRUE(tw.load(kScene)) << (tw.errors.empty() ? "" : tw.errors.front());
    }
    eng::Button& play() { return *tw.at("Canvas/Play")->getComponent<eng::Button>(); }
    // Press at `down`, run `between`, move to `up` and release; one frame each.
    void drag(Vec2 down, Vec2 up, const std::function<void()>& between = {}) {
        tw.world.input().queueDown(down);
        tw.frames(1);
        // An empty std::function throws when called, so the default has to be skipped.
        if (between) between();
        // The move is queued ahead of the release, so the release happens at `up` and not where
        // the press was.
        tw.world.input().queueMove(up);
        tw.world.input().queueUp();
        tw.frames(1);
        // One more frame without input, so a late or repeated click would still be counted.
        tw.frames(1);
    }
};

// The first point hits the icon, whose image lies above the button. The press must still count for
// the button that is the icon's parent.
TEST(Button, PressAndReleaseOnTheSameButtonClicks) {
    for (Vec2 at : {kOnButton, kOnButtonEdge}) {
        ClickWorld w;
        w.drag(at, at);
        EXPECT_EQ(w.tw.count("clicked"), 1u) << "at " << at.x;
    }
}

// Each case breaks one condition of a click: the place of the press, the place of the release, or
// the button's state at the release. In the last three the press itself is good, so the button has
// to be checked again when the finger lifts.
TEST(Button, NoClickWithoutPressAndReleaseOnAnInteractableButton) {
    struct Case {
        const char* name;
        Vec2 down, up;
        // Takes the world as an argument because the table is built before any case has its world.
        std::function<void(ClickWorld&)> between;
    };
    const Case cases[] = {
        {"released elsewhere", kOnButton, kOffButton, {}},
        {"pressed elsewhere", kOffButton, kOnButton, {}},
        {"made not interactable while held", kOnButton, kOnButton,
         [](ClickWorld& w) { w.play().setInteractable(false); }},
        {"disabled while held", kOnButton, kOnButton, [](ClickWorld& w) { w.play().setEnabled(false); }},
        {"covered while held", kOnButton, kOnButton, [](ClickWorld& w) { w.tw.at("Canvas/Cover")->setActive(true); }},
    };
    for (const auto& c : cases) {
        ClickWorld w;
        // An empty step is passed on as an empty function. Wrapping it in the lambda would make it
        // look callable to drag, and calling it would throw.
        w.drag(c.down, c.up, c.between ? std::function<void()>([&] { c.between(w); }) : std::function<void()>());
        EXPECT_EQ(w.tw.count("clicked"), 0u) << c.name;
    }
}

// The total of 1 at the end also shows that the refused tap was dropped and not delivered once the
// button became interactable.
TEST(Button, NotInteractableButtonNeverClicks) {
    ClickWorld w;
    w.play().setInteractable(false);
    w.drag(kOnButton, kOnButton);
    EXPECT_EQ(w.tw.count("clicked"), 0u);
    // Made interactable again, it clicks.
    w.play().setInteractable(true);
    w.drag(kOnButton, kOnButton);
    EXPECT_EQ(w.tw.count("clicked"), 1u);
}

// The button is inactive at the press and active at the release, so only the release lands on it.
// Without this rule a tap could trigger a button on a panel that opened under the finger.
TEST(Button, FingerLiftedOverAPanelThatAppearedMeanwhileIsNoClick) {
    ClickWorld w;
    w.tw.at("Canvas/Play")->setActive(false);
    w.drag(kOnButton, kOnButton, [&] { w.tw.at("Canvas/Play")->setActive(true); });
    EXPECT_EQ(w.tw.count("clicked"), 0u);
}

// Only the topmost target gets the press. Whatever lies below it gets nothing, even when the top
// one has no button.
TEST(Button, TopmostTargetTakesThePress) {
    { // A panel image above the button blocks it, unless it lets presses through.
        ClickWorld w;
        w.tw.at("Canvas/Cover")->setActive(true);
        w.drag(kOnButton, kOnButton);
        EXPECT_EQ(w.tw.count("clicked"), 0u);
        // The cover stays active and on top; only its claim on presses is taken away, and the same
        // tap now reaches the button.
        w.tw.at("Canvas/Cover")->getComponent<eng::Image>()->raycastTarget = false;
        w.drag(kOnButton, kOnButton);
        EXPECT_EQ(w.tw.count("clicked"), 1u);
    }
    { // A canvas with a higher sort order lies on top, though it comes first in the scene.
        ClickWorld w;
        // "Other" is as large as "Play" and centred like it, so the tap hits both and the canvas
        // order alone decides. The zero count for "clicked" shows that the press is not shared.
        w.tw.at("Top")->setActive(true);
        w.drag(kOnButton, kOnButton);
        EXPECT_EQ(w.tw.count("clicked"), 0u);
        EXPECT_EQ(w.tw.count("second"), 1u);
    }
}

// Press and release are both queued before the first frame, so they are handled in the same one
// and neither may be lost. The two further frames would reveal a second click.
TEST(Button, TapWithinOneFrameClicksOnce) {
    ClickWorld w;
    w.tw.world.input().queueDown(kOnButton);
    w.tw.world.input().queueUp();
    w.tw.frames(3);
    EXPECT_EQ(w.tw.count("clicked"), 1u);
}

TEST(Button, ClickRunsBindingsInOrderBeforeFrameCallbacks) {
    ClickWorld w;
    // Appended after the binding from the scene, so "clicked" must come before "second".
    w.play().onClick.push_back({w.tw.at("Handler")->ref(), "ClickRecorder", "Second"});
    w.tw.at("Handler")->addComponent<FrameLogger>();
    w.tw.world.input().queueDown(kOnButton);
    w.tw.frames(1);
    // The press frame has already logged a "frame" line. Clearing it leaves only the release frame
    // for the exact comparison below.
    w.tw.world.log().clearLines();
    w.tw.world.input().queueUp();
    w.tw.frames(1);
    EXPECT_EQ(w.tw.lines(), (std::vector<std::string>{"clicked", "second", "frame"}));
}

// Each binding is wrong in one part only: the target, the component or the operation. The message
// has to name that part, so a typo such as "Clickd" is found at load instead of as a button that
// does nothing.
TEST(Button, BindingThatMatchesNothingIsRejectedAtLoad) {
    struct Case {
        const char* binding;
        const char* message;
    };
    const Case cases[] = {
        {R"({"target":null,"component":"ClickRecorder","operation":"Clicked"})", "onClick[0]: has no target object"},
        {R"({"target":"h","component":"LevelSystem","operation":"Clicked"})", "object \"Handler\" has no LevelSystem"},
        {R"({"target":"h","component":"ClickRecorder","operation":"Clickd"})",
         "ClickRecorder publishes no operation \"Clickd\""},
    };
    for (const auto& c : cases) {
        TestWorld tw;
        tw.world.registry().add<ClickRecorder>();
        std::string scene = R"({"objects":[{"name":"Handler","id":"h","components":[{"class":"ClickRecorder"}]},
            {"name":"Canvas","components":[{"class":"Canvas"}],"children":[{"name":"Play","components":[
            {"class":"RectTransform"},{"class":"Button","onClick":[)" +
            std::string(c.binding) + "]}]}]}]}";
        EXPECT_FALSE(tw.load(scene));
        // Asserted so that errors[0] exists, and to show that one bad binding gives one error.
        ASSERT_EQ(tw.errors.size(), 1u) << c.message;
        EXPECT_NE(tw.errors[0].find("Canvas/Play: Button: "), std::string::npos) << tw.errors[0];
        EXPECT_NE(tw.errors[0].find(c.message), std::string::npos) << tw.errors[0];
        // A rejected scene must not stay behind half loaded.
        EXPECT_TRUE(tw.world.loadedScenes().empty());
    }
}

// The button stands alone without a RectTransform, so it has no area to be hit, and the load must
// say so.
TEST(Button, ButtonWithoutRectIsRejectedAtLoad) {
    TestWorld tw;
    EXPECT_FALSE(tw.load(R"({"objects":[{"name":"Play","components":[{"class":"Button"}]}]})"));
    ASSERT_EQ(tw.errors.size(), 1u);
    EXPECT_NE(tw.errors[0].find("Play: Button: needs a RectTransform"), std::string::npos) << tw.errors[0];
}

} // namespace
