// The main-scene layout played from its own build list, as a player would: the start button,
// a won level 1, the next-level button, a steered win of level 2, a failed level 3 and its
// retry, a dodged win, and the loop back to level 1. Each level end changes the level once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/GameManager.hpp"
#include "flow/LevelEvents.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr eng::Vec2 kButton{540, 660}; // start, next level and retry share this place

struct Play {
    testing_support::TestWorld tw;
    Play() {
        std::string error;
        EXPECT_TRUE(tw.world.loadBuildList(std::string(RUNNER_SOURCE_DIR) + "/assets/main-layout/build.json", &error))
            << error;
        EXPECT_TRUE(tw.loadBuildIndex(0)) << (tw.errors.empty() ? "" : tw.errors.back());
    }
    GameManager& gm() { return *GameManager::Instance; }
    void seconds(float s) { tw.frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Plays frames until the condition holds; false after `limit` seconds without it.
    bool until(const std::function<bool()>& condition, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            if (condition()) return true;
            tw.frames(1);
        }
        return condition();
    }
    void click(eng::Vec2 at = kButton) {
        tw.world.input().queueDown(at);
        tw.frames(1);
        tw.world.input().queueUp();
        tw.frames(1);
    }
    // Presses, drags sideways to x over a few frames and keeps holding.
    void steerTo(float x) {
        tw.world.input().queueDown({540, 300});
        tw.frames(1);
        for (int i = 1; i <= 4; ++i) {
            tw.world.input().queueMove({540 + (x - 540) * static_cast<float>(i) / 4.0f, 300});
            tw.frames(1);
        }
    }
    void letGo() {
        tw.world.input().queueUp();
        tw.frames(1);
    }
    bool levelLoaded(int index) { return tw.world.sceneByBuildIndex(index) != nullptr; }
    bool shown(const char* name) { return tw.at(std::string("Canvas/") + name)->activeSelf(); }
    size_t announced(int index) { return tw.count("SCENE WILL LOAD  NUMBER : " + std::to_string(index)); }
    int pref(const char* key) { return tw.world.prefs().getInt(key, -1); }
    bool won() { return LevelEvents::Instance && LevelEvents::Instance->LevelWinPhaseActive; }
    bool failed() { return LevelEvents::Instance && LevelEvents::Instance->LevelFailPhaseActive; }
};

TEST(MainLayout, PlaysThroughWinsAFailAndItsRetryWithOneChangePerLevelEnd) {
    Play p;
    p.seconds(1.0f);
    EXPECT_TRUE(p.shown("Home"));
    EXPECT_TRUE(p.shown("StartButton"));

    // Home screen: start.
    p.click();
    ASSERT_TRUE(p.until([&] { return p.levelLoaded(1); }, 0.2f));
    EXPECT_EQ(p.announced(1), 1u);

    // Level 1: the runner reaches the finish by itself.
    ASSERT_TRUE(p.until([&] { return p.gm().gameOver; }, 4.0f));
    EXPECT_TRUE(p.won());
    p.tw.frames(1);
    EXPECT_TRUE(p.shown("WinBanner"));
    EXPECT_TRUE(p.shown("NextLevelButton"));
    EXPECT_EQ(p.pref("playerTrueLastLevel"), 2);
    EXPECT_EQ(p.pref("playerLoopCount"), 0);

    // Next level, well before the win's own load falls due.
    p.seconds(0.7f);
    p.click();
    ASSERT_TRUE(p.until([&] { return p.levelLoaded(2); }, 0.2f));
    EXPECT_FALSE(p.levelLoaded(1));
    p.seconds(0.7f);
    EXPECT_FALSE(p.shown("NextLevelButton"));

    // Level 2: steer past the wall to the finish; the first win's load falls due meanwhile.
    p.steerTo(840);
    ASSERT_TRUE(p.until([&] { return p.gm().gameOver; }, 7.0f));
    p.letGo();
    EXPECT_TRUE(p.won()) << "the wall was passed";
    EXPECT_EQ(p.announced(2), 1u);
    EXPECT_EQ(p.announced(3), 0u) << "the click and the win advanced once between them";
    EXPECT_EQ(p.pref("playerTrueLastLevel"), 3);

    // Level 3 without steering: the saw catches the runner.
    p.seconds(0.7f);
    p.click();
    ASSERT_TRUE(p.until([&] { return p.levelLoaded(3); }, 0.2f));
    ASSERT_TRUE(p.until([&] { return p.gm().gameOver; }, 4.0f));
    EXPECT_TRUE(p.failed());
    p.tw.frames(1);
    EXPECT_TRUE(p.shown("LoseBanner"));
    EXPECT_TRUE(p.shown("RetryButton"));
    auto firstRunner = p.tw.find("Player")->ref();

    // Retry before the fail's own reload; then dodge the saw and hold on.
    p.seconds(0.7f);
    p.click();
    ASSERT_TRUE(p.until([&] { return !firstRunner; }, 0.2f));
    p.tw.frames(1);
    auto secondRunner = p.tw.find("Player")->ref();
    EXPECT_FALSE(p.gm().gameOver);
    p.steerTo(740);
    ASSERT_TRUE(p.until([&] { return p.gm().gameOver; }, 5.0f));
    p.letGo();
    EXPECT_TRUE(p.won());
    EXPECT_TRUE(secondRunner) << "the fail's own reload did not run after the retry";
    EXPECT_EQ(p.pref("playerTrueLastLevel"), 1);
    EXPECT_EQ(p.pref("playerLoopCount"), 1);

    // And round again.
    p.seconds(0.7f);
    p.click();
    ASSERT_TRUE(p.until([&] { return p.levelLoaded(1); }, 0.2f));
    EXPECT_EQ(p.announced(1), 2u);
    EXPECT_TRUE(p.tw.errors.empty()) << p.tw.errors.front();
    EXPECT_FALSE(p.tw.logged("Level Ended Already"));
}

} // namespace
