// The start delay: after 2.2 s of game time the stored level loads (the first level on the
// first start), and a stored level that cannot be loaded falls back to the first level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

const char* kStartScene = R"({"objects":[{"name":"Start","components":[{"class":"startGame"}]}]})";

std::string levelScene(int n) { return R"({"objects":[{"name":"Level)" + std::to_string(n) + R"("}]})"; }

// Build list: start scene, then levels 1..4; level 2 is broken when asked.
void useBuildList(TestWorld& t, bool brokenLevel2 = false) {
    std::vector<std::string> scenes{kStartScene};
    for (int i = 1; i <= 4; ++i)
        scenes.push_back(i == 2 && brokenLevel2
                             ? std::string(R"({"objects":[{"name":"L","components":[{"class":"NoSuchClass"}]}]})")
                             : levelScene(i));
    t.setBuildScenes(scenes);
    ASSERT_TRUE(t.loadBuildIndex(0));
}

// Frames of 1/60 s until the active scene changes; returns the game time of that frame.
double timeOfFirstLoad(TestWorld& t) {
    for (int i = 0; i < 600; ++i) {
        t.frames(1);
        if (t.world.activeBuildIndex() != 0) return t.world.time().time;
    }
    return -1.0;
}

TEST(startGame, FirstStartStoresOneAndLoadsTheFirstLevelAfterTheDelay) {
    TestWorld t;
    useBuildList(t);
    double at = timeOfFirstLoad(t);
    EXPECT_EQ(t.world.activeBuildIndex(), 1);
    EXPECT_EQ(t.world.prefs().getInt("kacincilevel", -1), 1);
    // The request runs in the frame that reaches 2.2 s and takes effect in the next one.
    EXPECT_GE(at, 2.2);
    EXPECT_LE(at, 2.2 + 3.0 / 60.0);
}

TEST(startGame, StoredLevelLoadsAndTheKeyIsNotWritten) {
    TestWorld t;
    t.world.prefs().setInt("kacincilevel", 4);
    useBuildList(t);
    t.frames(150);
    EXPECT_EQ(t.world.activeBuildIndex(), 4);
    EXPECT_EQ(t.world.prefs().getInt("kacincilevel", -1), 4);
}

TEST(startGame, NothingLoadsBeforeTheDelayEvenInSlowMotion) {
    TestWorld t;
    useBuildList(t);
    t.world.time().timeScale = 0.5f; // 2.2 game seconds take 4.4 real seconds
    t.frames(240);                   // 4 real seconds
    EXPECT_EQ(t.world.activeBuildIndex(), 0);
    t.frames(30);
    EXPECT_EQ(t.world.activeBuildIndex(), 1);
}

TEST(startGame, UnloadableStoredLevelFallsBackToTheFirstLevelAndSaysWhy) {
    struct Case {
        int stored;
        bool brokenLevel2;
        const char* line;
    };
    const Case cases[] = {
        {9, false, "stored level 9 is not in the build list; loading level 1"},
        {-2, false, "stored level -2 is not in the build list; loading level 1"},
        {2, true, "stored level 2 failed to load; loading level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TestWorld t;
        t.world.prefs().setInt("kacincilevel", c.stored);
        useBuildList(t, c.brokenLevel2);
        t.frames(150);
        EXPECT_EQ(t.world.activeBuildIndex(), 1);
        EXPECT_TRUE(t.logged(c.line));
        EXPECT_EQ(t.world.prefs().getInt("kacincilevel", -1), c.stored) << "the key waits for the next level change";
    }
}

} // namespace
