// The home, win and fail screens on the layout's own main scene: fades of 0.6 s, buttons that
// lock at once and ask the manager once, and the manager's flags turned into screens only
// with editorControlForUI, the win first.
#include "screens/UIManager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/GameEvents.hpp"
#include "flow/GameManager.hpp"
#include "flow/MainLayoutScenes.hpp"
#include "platform/Button.hpp"
#include "platform/Image.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr eng::Vec2 kButtonPixel{540, 660}; // where the start, next-level and retry buttons sit

// Logs the game events it hears, after the screens that subscribed before it.
class EventEcho final : public eng::Component {
    ENG_COMPONENT(EventEcho)
public:
    bool isBehaviour() const override { return false; }
    void Win() { debugLog("echo win"); }
    void Fail() { debugLog("echo fail"); }
};

// The layout's main scene with editorControlForUI as given, and two plain levels.
struct Screens {
    testing_support::TestWorld tw;
    UIManager* ui = nullptr;
    GameManager* gm = nullptr;

    // The layout file is parsed, patched in memory and loaded from its text, so the real layout is
    // tested with one setting changed. Build index 0 is the main scene, 1 and 2 are the plain
    // levels; the level counts in the tests rest on that order.
    explicit Screens(bool editorControl = true) {
        std::ifstream in(std::string(RUNNER_SOURCE_DIR) + "/assets/main-layout/main.json");
        std::stringstream text;
        text << in.rdbuf();
        auto scene = nlohmann::json::parse(text.str());
        for (auto& o : scene["objects"])
            for (auto& c : o["components"])
                if (c["class"] == "UIManager") c["editorControlForUI"] = editorControl;
        tw.world.registry().add<main_layout::LoadMarker>();
        tw.setBuildScenes({scene.dump(), main_layout::levelScene(1), main_layout::levelScene(2)});
        EXPECT_TRUE(tw.loadBuildIndex(0)) << (tw.errors.empty() ? "" : tw.errors.back());
        // Start-up takes this frame, so the tests begin with the home fade at its start and alpha
        // still 0.
        tw.frames(1);
        ui = tw.find("UIManager")->getComponent<UIManager>();
        gm = GameManager::Instance.get();
    }
    eng::GameObject* object(const char* name) { return tw.at(std::string("Canvas/") + name); }
    float alpha(const char* name) { return object(name)->getComponent<eng::Image>()->alpha(); }
    bool shown(const char* name) { return object(name)->activeSelf(); }
    bool interactable(const char* name) { return object(name)->getComponent<eng::Button>()->interactable; }
    // A frame is 1/60 s, so the 0.6 s fade is 36 frames. The added half rounds to the nearest
    // frame: 0.7 s gives 42 even if the float product falls just under it.
    void seconds(float s) { tw.frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Press and release take a frame each, so a click moves running fades on by two frames; the
    // waits in the tests have to allow for that.
    void click() {
        tw.world.input().queueDown(kButtonPixel);
        tw.frames(1);
        tw.world.input().queueUp();
        tw.frames(1);
    }
};

TEST(UIManager, TheHomeScreenFadesInAtStart) {
    Screens s;
    EXPECT_EQ(s.alpha("Home"), 0.0f);
    EXPECT_EQ(s.alpha("StartButton"), 0.0f);
    EXPECT_TRUE(s.interactable("StartButton"));
    s.seconds(0.3f);
    EXPECT_GT(s.alpha("Home"), 0.0f);
    EXPECT_LT(s.alpha("Home"), 1.0f);
    s.seconds(0.35f);
    EXPECT_EQ(s.alpha("Home"), 1.0f);
    EXPECT_EQ(s.alpha("StartButton"), 1.0f);
    EXPECT_FALSE(s.shown("WinBanner"));
    EXPECT_FALSE(s.shown("RetryButton"));
}

TEST(UIManager, TheStartButtonLocksFadesTheHomeScreenOutAndLoadsTheFirstLevel) {
    Screens s;
    s.seconds(1.0f);
    s.click();
    EXPECT_FALSE(s.interactable("StartButton"));
    s.seconds(0.25f);
    const float fading = s.alpha("Home");
    EXPECT_LT(fading, 1.0f);
    s.click(); // locked: no second fade from 1
    EXPECT_LT(s.alpha("Home"), fading);
    // By the end of this wait 2 + 15 + 2 + 12 = 31 frames have passed since the first press, short
    // of 36, so the objects are still active; the next 12 make 43 and they are switched off.
    s.seconds(0.2f);
    EXPECT_TRUE(s.shown("Home"));
    s.seconds(0.2f);
    EXPECT_FALSE(s.shown("Home"));
    EXPECT_FALSE(s.shown("StartButton"));
    // One load although the button was pressed twice: the locked press neither restarts the fade
    // nor adds a request.
    EXPECT_EQ(s.tw.count("SCENE WILL LOAD  NUMBER : 1"), 1u);
    EXPECT_EQ(s.tw.count("up L1"), 1u);
}

TEST(UIManager, TurnsTheManagersFlagsIntoScreensOnlyWithEditorControl) {
    const struct {
        bool editorControl, completed, failed;
        const char* echoes; // the events heard, in order
    } cases[] = {
        {false, true, true, ""},
        {true, true, true, "echo win,echo fail"},
        {true, false, true, "echo fail"},
        {true, true, false, "echo win"},
    };
    for (auto c : cases) {
        Screens s(c.editorControl);
        auto& echo = s.tw.find("GameEvents")->addComponent<EventEcho>();
        GameEvents::Instance->GameWinActions.subscribe(Event::bind<&EventEcho::Win>(echo));
        GameEvents::Instance->GameFailActions.subscribe(Event::bind<&EventEcho::Fail>(echo));
        s.gm->levelCompleted = c.completed;
        s.gm->levelFailed = c.failed;
        // Both flags can be up in the same frame; the win event then goes out ahead of the fail
        // event, and both screens open.
        s.tw.frames(1);
        std::string heard;
        for (auto& line : s.tw.lines())
            if (line.starts_with("echo")) heard += (heard.empty() ? "" : ",") + line;
        EXPECT_EQ(heard, c.echoes);
        const bool on = c.editorControl;
        // A flag is cleared once it has become an event; without editor control it stays as it was
        // set.
        EXPECT_EQ(s.gm->levelCompleted, c.completed && !on);
        EXPECT_EQ(s.gm->levelFailed, c.failed && !on);
        EXPECT_EQ(s.shown("WinBanner"), on && c.completed);
        EXPECT_EQ(s.shown("NextLevelButton"), on && c.completed);
        EXPECT_EQ(s.shown("LoseBanner"), on && c.failed);
        EXPECT_EQ(s.shown("RetryButton"), on && c.failed);
    }
}

TEST(UIManager, AScreenShownAgainFadesInFromZero) {
    Screens s;
    s.ui->SetLevelFinishedScreen();
    s.seconds(0.65f);
    EXPECT_EQ(s.alpha("WinBanner"), 1.0f);
    EXPECT_TRUE(s.interactable("NextLevelButton"));
    // Called while the banner is fully opaque: alpha drops to 0 within the call, before a frame
    // runs, so opening the screen again restarts the fade instead of leaving it at 1.
    s.ui->SetLevelFinishedScreen();
    EXPECT_EQ(s.alpha("WinBanner"), 0.0f);
    s.seconds(0.3f);
    EXPECT_LT(s.alpha("WinBanner"), 1.0f);
    s.seconds(0.35f);
    EXPECT_EQ(s.alpha("WinBanner"), 1.0f);
}

TEST(UIManager, NextAndRetryButtonsLockFadeTheirScreenOutAndAskTheManager) {
    const struct {
        bool win;
        const char* button;
        const char* images[2];
    } cases[] = {
        {true, "NextLevelButton", {"WinBanner", "WinStar"}},
        {false, "RetryButton", {"LoseBanner", "LoseMark"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Screens s;
        // From the main scene this loads level 1. The gm pointer was taken before the load and is
        // used after it, so the manager has to outlive the scene change.
        s.gm->LoadNextLevel(); // a level is being played
        s.seconds(1.0f);
        if (c.win)
            s.gm->ReportLevelWin(); // the screen opens from the manager's flag
        else
            s.gm->ReportLevelFail();
        s.seconds(0.7f);
        ASSERT_TRUE(s.shown(c.button));
        s.click();
        EXPECT_FALSE(s.interactable(c.button));
        // 33 frames and the click's two make 35, one short of the 36-frame fade, so the button is
        // still active; six more pass the end.
        s.seconds(0.55f);
        EXPECT_TRUE(s.shown(c.button));
        s.seconds(0.1f);
        EXPECT_FALSE(s.shown(c.button));
        for (const char* image : c.images) EXPECT_FALSE(s.shown(image)) << image;
        // Level 1 came up once at the start of play. A retry brings it up again, giving 2 and no
        // level 2; a win leaves it at 1 and brings up level 2 once.
        EXPECT_EQ(s.tw.count("up L1"), c.win ? 1u : 2u) << "reloaded once";
        EXPECT_EQ(s.tw.count("up L2"), c.win ? 1u : 0u) << "advanced once";
    }
}

} // namespace
