// Level progression of the main-scene layout: level orders with and without looping, the
// special order and its validation, the progress counters, level-end guards, activation of
// the loaded level, and one level change per level end.
#include "flow/GameManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MainLayoutScenes.hpp"

namespace {

using main_layout::Layout;

struct OrderCase {
    const char* name;
    int mainIndex;
    int sceneCount;
    std::string settings;
    std::vector<int> loadedAfterEachCall;
    size_t allLevelsEnded; // times "ALL LEVELS ENDED" is logged over the calls
};

TEST(GameManager, LoadsLevelsInOrderUnloadingThePreviousOne) {
    const OrderCase cases[] = {
        {"build order, looping", 0, 5, "", {1, 2, 3, 4, 1, 2}, 0},
        {"build order, no looping", 0, 5, R"("loopLevels":false)", {1, 2, 3, 4, 4}, 1},
        {"main scene at 2", 2, 6, "", {3, 4, 5, 3}, 0},
        {"special order, looping", 0, 4, R"("useSpecialLevelOrder":true,"specialLevelOrder":[3,1,2])", {3, 1, 2, 3}, 0},
        {"special order, no looping",
         0,
         4,
         R"("useSpecialLevelOrder":true,"specialLevelOrder":[3,1,2],"loopLevels":false)",
         {3, 1, 2, 2},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l(c.mainIndex, c.sceneCount, c.settings);
        size_t announced = 0;
        for (int expected : c.loadedAfterEachCall) {
            l.run("_LoadNextLevel");
            l.settle();
            EXPECT_EQ(l.levels(), std::vector<int>{expected});
            EXPECT_EQ(l.gm->levelIdentity, expected);
            announced = l.tw.count("SCENE WILL LOAD  NUMBER : " + std::to_string(expected));
            EXPECT_GE(announced, 1u);
        }
        EXPECT_EQ(l.tw.count("ALL LEVELS ENDED"), c.allLevelsEnded);
        for (int i = 0; i < c.mainIndex; ++i) EXPECT_EQ(l.loadsOf(i), 0u) << "scene before the main scene";
        // No unload was refused: the first call unloaded nothing, each later one the level before.
        EXPECT_TRUE(l.tw.errors.empty()) << l.tw.errors.front();
    }
}

TEST(GameManager, NoLevelAfterTheMainSceneIsAnError) {
    const struct { int mainIndex, sceneCount; } cases[] = {{0, 1}, {2, 3}};
    for (auto c : cases) {
        Layout l(c.mainIndex, c.sceneCount);
        l.run("_LoadNextLevel");
        l.settle();
        EXPECT_EQ(l.tw.count(" ERROR BUILD INDEX YET NOT SET"), 1u);
        EXPECT_TRUE(l.levels().empty());
    }
}

TEST(GameManager, ValidatesTheSpecialOrderAtStart) {
    const struct {
        std::vector<int> entered, kept;
        bool stillSpecial;
    } cases[] = {
        {{0, 2, 7, 1}, {2, 1}, true}, // the main scene's index and indices past the list go
        {{0, 4, -1}, {}, false},      // nothing left: build order for the rest of the game
    };
    for (const auto& c : cases) {
        std::string list;
        for (int i : c.entered) list += (list.empty() ? "" : ",") + std::to_string(i);
        Layout l(0, 4, R"("useSpecialLevelOrder":true,"specialLevelOrder":[)" + list + "]");
        EXPECT_EQ(l.gm->specialLevelOrder, c.kept);
        EXPECT_EQ(l.gm->useSpecialLevelOrder, c.stillSpecial);
        l.run("_LoadNextLevel");
        l.settle();
        EXPECT_EQ(l.levels(), std::vector<int>{c.stillSpecial ? c.kept.front() : 1});
    }
}

TEST(GameManager, SpecialOrderStartsAtTheCounterPosition) {
    const struct {
        int counter, firstLevel;
    } cases[] = {{0, 3}, {1, 1}, {2, 2}, {7, 3}}; // a counter outside the order starts at its beginning
    for (auto c : cases) {
        Layout l(0, 4,
                 R"("useSpecialLevelOrder":true,"specialLevelOrder":[3,1,2],"specialOrderCounter":)" +
                     std::to_string(c.counter));
        l.run("_LoadNextLevel");
        l.settle();
        EXPECT_EQ(l.levels(), std::vector<int>{c.firstLevel}) << "counter " << c.counter;
    }
}

TEST(GameManager, DerivesTheLevelNumberToShowFromTheProgressKeys) {
    const struct {
        const char* name;
        std::string settings;
        int sceneCount, trueLast, specialLast, loops, shown;
    } cases[] = {
        {"no keys", "", 8, -1, -1, -1, 0},
        {"build order", "", 8, 3, 9, 2, 3 + 7 * 2},
        {"special order", R"("useSpecialLevelOrder":true,"specialLevelOrder":[1,2,3])", 4, 9, 2, 1, 2 + 3 * 1},
    };
    for (const auto& c : cases) {
        Layout l(0, c.sceneCount, c.settings, [&](eng::World& w) {
            if (c.trueLast >= 0) w.prefs().setInt("playerTrueLastLevel", c.trueLast);
            if (c.specialLast >= 0) w.prefs().setInt("playerLastSpecialOrderLevel", c.specialLast);
            if (c.loops >= 0) w.prefs().setInt("playerLoopCount", c.loops);
        });
        EXPECT_EQ(l.gm->fakeReachedLevelNo, c.shown) << c.name;
        EXPECT_EQ(l.gm->mainSceneAddress, 0);
        EXPECT_EQ(l.gm->numberOfLevelsActivelyExist, c.sceneCount == 4 ? 3 : 7);
    }
}

TEST(GameManager, ALevelEndsOnlyOnceUnlessFailsAreAllowedAfterIt) {
    for (bool failAfterEnd : {false, true}) {
        Layout l(0, 3,
                 std::string(R"("nextLevelLoadingTime":1,"failConditionActive":)") + (failAfterEnd ? "true" : "false"));
        const size_t before = l.tw.world.pendingTimedCalls();
        l.gm->ReportLevelWin();
        l.gm->ReportLevelWin();
        EXPECT_EQ(l.tw.world.pendingTimedCalls(), before + 1) << "the second win does nothing";
        l.gm->ReportLevelFail();
        EXPECT_EQ(l.gm->levelFailed, failAfterEnd);
        EXPECT_TRUE(l.gm->levelCompleted);
        EXPECT_TRUE(l.gm->gameOver);
    }
}

TEST(GameManager, AWinLoadsTheNextLevelAfterItsDelayAndClearsGameOver) {
    Layout l(0, 3, R"("nextLevelLoadingTime":1)");
    l.gm->ReportLevelWin();
    l.tw.frames(54); // 0.9 s
    EXPECT_TRUE(l.levels().empty());
    l.tw.frames(8);
    EXPECT_EQ(l.levels(), std::vector<int>{1});
    EXPECT_FALSE(l.gm->gameOver) << "the new level can end again";
    l.gm->ReportLevelWin();
    EXPECT_TRUE(l.gm->gameOver);
}

TEST(GameManager, MakesTheLoadedLevelActiveATenthOfASecondLater) {
    Layout l(0, 3);
    l.gm->LoadNextLevel();
    l.settle();
    ASSERT_EQ(l.levels(), std::vector<int>{1});
    EXPECT_EQ(l.tw.world.activeBuildIndex(), 0);
    l.tw.frames(6); // 0.1 s after the load request
    EXPECT_EQ(l.tw.world.activeBuildIndex(), 1);
}

TEST(GameManager, ReloadReplacesTheCurrentLevelWithAFreshCopy) {
    Layout l(0, 3);
    l.gm->LoadNextLevel();
    l.settle();
    l.tw.frames(10);
    eng::GameObject* first = l.tw.find("L1");
    ASSERT_NE(first, nullptr);
    auto firstRef = first->ref();
    l.run("_reloadScene");
    l.settle();
    EXPECT_EQ(l.levels(), std::vector<int>{1});
    EXPECT_FALSE(firstRef) << "the old copy is gone";
    EXPECT_EQ(l.loadsOf(1), 2u);
    l.tw.frames(10);
    EXPECT_EQ(l.tw.world.activeBuildIndex(), 1);
    EXPECT_TRUE(l.tw.errors.empty()) << l.tw.errors.front();
}

TEST(GameManager, SetActiveRoutineActivatesItsSceneOnTheEleventhStep) {
    Layout l(0, 3);
    l.gm->LoadNextLevel();
    l.settle();
    l.tw.frames(10); // past the load's own activation
    eng::Scene* level = l.tw.world.sceneByBuildIndex(1);
    l.tw.world.setActiveScene(l.tw.world.sceneByBuildIndex(0));
    l.gm->startRoutine(l.gm->SetActive(level->weak_from_this())); // step 1 runs now
    l.tw.frames(9);
    EXPECT_EQ(l.tw.world.activeBuildIndex(), 0);
    l.tw.frames(1);
    EXPECT_EQ(l.tw.world.activeBuildIndex(), 1);
}

// A reported level end and a click on the screen's button for the same end: one change.
TEST(GameManager, MakesOneLevelChangePerLevelEnd) {
    const struct {
        const char* name;
        bool win;
        float clickAfter; // seconds after the report; the automatic change comes after 2 s
        int levelAfter;
        size_t loadsOfLevel1, loadsOfLevel2;
    } cases[] = {
        {"win, click before the automatic load", true, 0.5f, 2, 1, 1},
        {"win, click after the automatic load", true, 3.0f, 2, 1, 1},
        {"fail, retry before the automatic reload", false, 0.5f, 1, 2, 0},
        {"fail, retry after the automatic reload", false, 3.0f, 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l(0, 4, R"("nextLevelLoadingTime":2,"levelRestartLoadingTime":2)");
        l.gm->LoadNextLevel(); // the start button
        l.settle();
        if (c.win)
            l.gm->ReportLevelWin();
        else
            l.gm->ReportLevelFail();
        l.tw.frames(static_cast<int>(c.clickAfter * 60.0f));
        if (c.win)
            l.gm->LoadNextLevel();
        else
            l.gm->ReloadScene();
        l.tw.frames(60 * 5);
        EXPECT_EQ(l.levels(), std::vector<int>{c.levelAfter});
        EXPECT_EQ(l.loadsOf(1), c.loadsOfLevel1);
        EXPECT_EQ(l.loadsOf(2), c.loadsOfLevel2);
        EXPECT_EQ(l.loadsOf(3), 0u);
        EXPECT_TRUE(l.tw.errors.empty()) << l.tw.errors.front();
    }
}

TEST(GameManager, EachLevelEndGetsItsOwnChange) {
    // Quick wins: the automatic load of the first end is still pending when the second level
    // ends; it must not stand in for the second end's change, nor run again.
    Layout l(0, 5, R"("nextLevelLoadingTime":2)");
    l.gm->LoadNextLevel();
    l.settle();
    l.gm->ReportLevelWin(); // end of level 1; automatic load at +2 s
    l.gm->LoadNextLevel();  // clicked at once
    l.settle();
    ASSERT_EQ(l.levels(), std::vector<int>{2});
    l.tw.frames(30);
    l.gm->ReportLevelWin(); // end of level 2 at +0.5 s; its automatic load at +2.5 s
    l.tw.frames(60);        // +1.5 s
    EXPECT_EQ(l.levels(), std::vector<int>{2});
    l.gm->LoadNextLevel(); // clicked at +1.5 s
    l.settle();
    EXPECT_EQ(l.levels(), std::vector<int>{3});
    l.tw.frames(60 * 3); // both automatic loads fall due meanwhile
    EXPECT_EQ(l.levels(), std::vector<int>{3});
    EXPECT_EQ(l.loadsOf(4), 0u);
}

// Only the pair of a level end's own change and the click for that end is one change: other
// calls, with no level end reported or after the end's pair, each advance.
TEST(GameManager, CallsWithoutAnUnansweredLevelEndEachMakeAChange) {
    for (bool afterAnEnd : {false, true}) {
        SCOPED_TRACE(afterAnEnd ? "after a level end and its click" : "no level end reported");
        Layout l(0, 5, R"("nextLevelLoadingTime":2)");
        std::vector<int> walk;
        if (afterAnEnd) {
            l.gm->LoadNextLevel();
            l.settle();
            walk.push_back(l.levels().front());
            l.gm->ReportLevelWin();
            l.gm->LoadNextLevel(); // its click
            l.tw.frames(60 * 3);   // and its own load, which falls due and is dropped
            walk.push_back(l.levels().front());
        }
        while (walk.size() < 6) {
            l.gm->LoadNextLevel();
            l.settle();
            walk.push_back(l.levels().front());
        }
        EXPECT_EQ(walk, (std::vector<int>{1, 2, 3, 4, 1, 2}));
        for (int i = 0; i < 3; ++i) {
            l.gm->ReloadScene();
            l.settle();
        }
        EXPECT_EQ(l.levels(), std::vector<int>{2});
        EXPECT_EQ(l.loadsOf(2), 5u) << "two loads by the walk, three reloads";
        EXPECT_TRUE(l.tw.errors.empty()) << l.tw.errors.front();
    }
}

} // namespace
