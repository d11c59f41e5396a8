// Level panels and tap-to-start: the per-frame rules, the latch, the request flags, the two
// buttons and the stored level, on a build list of a start scene and three levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Text.hpp"
#include "screens/LevelPanelsScene.hpp"
#include "screens/LevelSystem.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// Builds a scene with one bare marker object named after the level: levelScene(2) holds just "L2".
// Anything in more must be complete comma-separated JSON objects without a leading comma, since
// the comma is added here.
std::string levelScene(int n, const std::string& more = "") {
    return R"({"objects":[{"name":"L)" + std::to_string(n) + "\"}" + (more.empty() ? "" : "," + more) + "]}";
}

// The line logged right after the first occurrence of line, or "" when there is none.
std::string lineAfter(const TestWorld& t, std::string_view line) {
    auto& l = t.lines();
    // Comparing i + 1 with the size keeps l[i + 1] in range and also copes with an empty log,
    // where size() - 1 would wrap around. A match on the very last line therefore gives "".
    for (size_t i = 0; i + 1 < l.size(); ++i)
        if (l[i] == line) return l[i + 1];
    return "";
}

// Start scene with the panels (index 0), levels 1 to 3.
struct Levels {
    // Declared before ls, which is a plain pointer into this world and owns nothing.
    TestWorld t;
    LevelSystem* ls = nullptr;

    explicit Levels(const std::string& lsFields = "", std::vector<std::string> levels = {}) {
        // With the start scene put first, level n sits at build index n, so the default list has
        // four scenes and a last index of 3. A caller's own list replaces all three levels, which
        // moves the last index too.
        if (levels.empty()) levels = {levelScene(1), levelScene(2), levelScene(3)};
        std::vector<std::string> scenes{level_panels::scene(lsFields)};
        scenes.insert(scenes.end(), levels.begin(), levels.end());
        t.setBuildScenes(scenes);
        EXPECT_TRUE(t.loadBuildIndex(0)) << (t.errors.empty() ? "" : t.errors.back());
        t.frames(1); // start: logs, survives loads
        ls = LevelSystem::Instance.get();
    }
    void level(int index) { EXPECT_TRUE(t.loadBuildIndex(index)); }
    eng::GameObject* panel(const char* name) { return t.at(std::string("Panels/") + name); }
    // Reads the panel's own active flag, not whether its parents are active as well.
    bool shown(const char* name) { return panel(name)->activeSelf(); }
    std::string label() { return panel("LevelPanel/Body/Frame/Label")->getComponent<eng::TextComponent>()->text(); }
    eng::Vec3 bodyScale() { return panel("LevelPanel/Body")->transform().localScale(); }
    // Presses well away from the buttons, whose 300 x 120 area around (540, 960) spans x 390 to
    // 690 and y 900 to 1020. Press and release each get their own frame.
    void tap() {
        t.world.input().queueDown({100, 100});
        t.frames(1);
        t.world.input().queueUp();
        t.frames(1);
    }
    // Press and release on the buttons' place, then the frame in which a requested load applies.
    void click() {
        t.world.input().queueDown({level_panels::kButtonX, level_panels::kButtonY});
        t.frames(1);
        t.world.input().queueUp();
        t.frames(2);
    }

    // The two lines every frame writes: the scale and the stored level.
    std::pair<std::string, std::string> lastFrameLines() {
        auto& l = t.lines();
        // Needs at least two logged lines, or the index wraps. The order is fixed: scale line
        // first, stored level last.
        return {l[l.size() - 2], l[l.size() - 1]};
    }
};

TEST(LevelSystem, StartLogsTheStoredLevelAndTheLastBuildIndex) {
    {
        Levels s;
        // No key is stored, so the log shows 0; the line after it is the last index of the
        // four-scene list, 3.
        EXPECT_EQ(lineAfter(s.t, "kayıtlı olan level0"), "3");
    }
    {
        TestWorld t;
        // The key has to be set before the first frame, where the start lines are logged. Levels
        // plays that frame in its constructor, so this case builds its world by hand.
        t.world.prefs().setInt("kacincilevel", 2);
        t.setBuildScenes({level_panels::scene()});
        ASSERT_TRUE(t.loadBuildIndex(0));
        t.frames(1);
        EXPECT_EQ(lineAfter(t, "kayıtlı olan level2"), "0") << "a single-scene build list has no level";
    }
}

TEST(LevelSystem, EveryFrameLogsTheLastNonZeroScaleAndTheStoredLevel) {
    Levels s;
    s.level(2);
    s.t.frames(1);
    EXPECT_EQ(s.lastFrameLines(), std::make_pair(std::string("scale1"), std::string("2")))
        << "key absent: the build index";
    s.t.world.time().timeScale = 0.5f;
    s.t.world.prefs().setInt("kacincilevel", 3);
    s.t.frames(1);
    EXPECT_EQ(s.lastFrameLines(), std::make_pair(std::string("scale0.5"), std::string("3")));
    // A zero scale is not logged: after two frames at 0 the line still shows 0.5, the last scale
    // that was not zero.
    s.t.world.time().timeScale = 0.0f;
    s.t.frames(2);
    EXPECT_EQ(s.lastFrameLines().first, "scale0.5");
}

TEST(LevelSystem, WaitingForTheTapShowsTheBuildIndexAndOpensTheLevelPanel) {
    Levels s;
    // The key (1) and the build index (3) differ on purpose, so the label shows which of them it
    // follows.
    s.t.world.prefs().setInt("kacincilevel", 1);
    s.level(3);
    s.t.frames(1);
    EXPECT_TRUE(s.shown("TapToStart"));
    EXPECT_EQ(s.label(), "LEVEL 3") << "the build index, whatever the key holds";
    EXPECT_FALSE(s.shown("Return"));
    EXPECT_FALSE(s.shown("NextLevel"));
    s.t.frames(150); // every frame starts a new opening tween from where the last ones got
    EXPECT_TRUE(s.shown("LevelPanel"));
    eng::Vec3 scale = s.bodyScale();
    EXPECT_NEAR(scale.x, 0.74f, 1e-3f);
    EXPECT_NEAR(scale.y, 0.91f, 1e-3f);
    EXPECT_NEAR(scale.z, 1.0f, 1e-3f);
}

TEST(LevelSystem, PressLatchesAndClosesThePanelsUntilAButtonClearsIt) {
    Levels s;
    s.level(1);
    s.t.frames(30);
    s.tap();
    s.t.frames(5); // released: still latched
    EXPECT_TRUE(s.ls->mouseDown);
    EXPECT_FALSE(s.shown("TapToStart"));
    EXPECT_FALSE(s.shown("LevelPanel"));
    // Exact equality: by now the closed body is at zero scale, not merely near it.
    EXPECT_EQ(s.bodyScale(), eng::Vec3(0.0f));
}

TEST(LevelSystem, RequestFlagsShowTheirPanelsAndCloseTheLevelPanel) {
    struct Case {
        bool returnFlag, nextFlag;
    };
    // The flags are independent, so setting both opens both panels. They are read every frame
    // rather than consumed: clearing them hides the panels one frame later.
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.returnFlag) + std::to_string(c.nextFlag));
        Levels s;
        s.level(2);
        s.tap();
        s.ls->DidYouReturnPanel = c.returnFlag;
        s.ls->DidYouNextLevelPanel = c.nextFlag;
        s.t.frames(2);
        EXPECT_EQ(s.shown("Return"), c.returnFlag);
        EXPECT_EQ(s.shown("NextLevel"), c.nextFlag);
        EXPECT_FALSE(s.shown("LevelPanel"));
        s.ls->DidYouReturnPanel = s.ls->DidYouNextLevelPanel = false;
        s.t.frames(1);
        EXPECT_FALSE(s.shown("Return") || s.shown("NextLevel"));
    }
}

TEST(LevelSystem, ReturnButtonReloadsTheLevelAtNormalSpeed) {
    Levels s;
    s.level(2);
    s.tap();
    // The index is 2 before and after the click, so it cannot prove a reload. The renamed object
    // can: "L2" is found again only if the scene was rebuilt from its data.
    s.t.find("L2")->setName("changed in play");
    s.ls->DidYouReturnPanel = true;
    // This frame opens the Return panel. Both buttons share one place, so the flag decides which
    // of them the click reaches.
    s.t.frames(1);
    s.t.world.time().timeScale = 0.3f;
    s.click();
    EXPECT_EQ(s.t.world.activeBuildIndex(), 2);
    EXPECT_NE(s.t.find("L2"), nullptr) << "the level restarts from its scene data";
    EXPECT_FLOAT_EQ(s.t.world.time().timeScale, 1.0f);
    EXPECT_FALSE(s.ls->DidYouReturnPanel);
    EXPECT_FALSE(s.shown("Return"));
    // The default of -1 tells an absent key from a stored 0.
    EXPECT_EQ(s.t.world.prefs().getInt("kacincilevel", -1), -1) << "the key is not written";
    // The click is itself a press, yet the latch ends up clear; otherwise the reloaded level would
    // skip its wait for the tap.
    EXPECT_FALSE(s.ls->mouseDown);
    EXPECT_TRUE(s.shown("TapToStart")) << "the new level waits for the tap";
}

TEST(LevelSystem, NextButtonStoresAndLoadsTheNextLevelWithoutTouchingTheScale) {
    Levels s;
    s.level(2);
    s.ls->DidYouNextLevelPanel = true;
    s.t.frames(1);
    s.t.world.time().timeScale = 0.3f;
    s.click();
    EXPECT_EQ(s.t.world.activeBuildIndex(), 3);
    EXPECT_EQ(s.t.world.prefs().getInt("kacincilevel", -1), 3);
    // Going from level 2 to 3 keeps the 0.3 scale, unlike the return button and the wrap from the
    // last level, which both set it to 1.
    EXPECT_FLOAT_EQ(s.t.world.time().timeScale, 0.3f);
    EXPECT_FALSE(s.ls->DidYouNextLevelPanel);
    EXPECT_FALSE(s.shown("NextLevel"));
}

TEST(LevelSystem, NextButtonOnTheLastLevelLoadsTheFirstAndKeepsTheKey) {
    Levels s;
    s.t.world.prefs().setInt("kacincilevel", 3);
    s.level(3);
    s.ls->DidYouNextLevelPanel = true;
    s.t.frames(1);
    s.t.world.time().timeScale = 0.3f;
    s.click();
    // The wrap goes to index 1, not 0, because index 0 is the start scene.
    EXPECT_EQ(s.t.world.activeBuildIndex(), 1);
    EXPECT_EQ(s.t.world.prefs().getInt("kacincilevel", -1), 3) << "a restart resumes at the last level";
    EXPECT_FLOAT_EQ(s.t.world.time().timeScale, 1.0f);
    EXPECT_FALSE(s.ls->mouseDown);
}

TEST(LevelSystem, PanelLogicSwitchedOffLeavesTapPanelButStillLatches) {
    Levels s(R"("levelIndexWork":false)");
    s.level(1);
    s.t.frames(5);
    EXPECT_FALSE(s.shown("TapToStart"));
    EXPECT_FALSE(s.shown("LevelPanel"));
    EXPECT_EQ(s.label(), "");
    s.tap();
    EXPECT_TRUE(s.ls->mouseDown);
    s.ls->DidYouReturnPanel = true;
    s.t.frames(1);
    EXPECT_TRUE(s.shown("Return")) << "the request panels still work";
}

TEST(LevelSystem, FingerHeldInTheStartSceneSkipsTheFirstLevelPanel) {
    Levels s;
    // No release is queued, so the finger stays down through the load and the latch set in the
    // start scene carries into level 1.
    s.t.world.input().queueDown({100, 100});
    s.t.frames(1);
    EXPECT_TRUE(s.ls->mouseDown);
    EXPECT_FALSE(s.shown("TapToStart")) << "the start scene shows no level panels";
    s.level(1);
    s.t.frames(3);
    EXPECT_FALSE(s.shown("TapToStart"));
    EXPECT_FALSE(s.shown("LevelPanel"));
}

TEST(LevelSystem, CopyInALaterSceneRemovesItselfAndTheFirstServes) {
    // Level 1 brings its own full panels object, which meets the one that survived from the start
    // scene.
    Levels s("", {levelScene(1, level_panels::object())});
    LevelSystem* first = s.ls;
    s.level(1);
    EXPECT_TRUE(s.t.logged("EXTRA : Panels (LevelSystem)  SCRIPT DETECTED RELATED GAME OBJ DESTROYED"));
    s.t.frames(1);
    EXPECT_EQ(LevelSystem::Instance.get(), first);
    // The count covers the whole log, so the single line is the first object's start; a second
    // would mean the copy had started too.
    EXPECT_EQ(s.t.count("kayıtlı olan level0"), 1u) << "the copy never starts";
}

TEST(LevelSystem, MissingPanelsAreRejectedAtLoad) {
    struct Case {
        const char* name;
        const char* scene;
        const char* message;
    };
    // Each case gets one check further than the one before: too few children, then four children
    // with nothing under the third, then the whole chain c/body/frame/label with no text component
    // on the label.
    const Case cases[] = {
        {"three children",
         R"({"objects":[{"name":"P","components":[{"class":"LevelSystem"}],"children":[{"name":"a"},{"name":"b"},{"name":"c"}]}]})",
         "needs four children"},
        {"no body",
         R"({"objects":[{"name":"P","components":[{"class":"LevelSystem"}],"children":[{"name":"a"},{"name":"b"},{"name":"c"},{"name":"d"}]}]})",
         "the level panel (child 2) needs its body at 2/0"},
        {"no text",
         R"({"objects":[{"name":"P","components":[{"class":"LevelSystem"}],"children":[{"name":"a"},{"name":"b"},
            {"name":"c","children":[{"name":"body","children":[{"name":"frame","children":[{"name":"label"}]}]}]},{"name":"d"}]}]})",
         "needs a text component at 2/0/0/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        EXPECT_FALSE(t.load(c.scene));
        ASSERT_FALSE(t.errors.empty());
        // The message must directly follow the object and class names, but other text may stand
        // around the whole phrase.
        EXPECT_NE(t.errors.back().find(std::string("P: LevelSystem: ") + c.message), std::string::npos)
            << t.errors.back();
    }
}

} // namespace
