// Play-throughs of the shipped game in assets/: every scene of the build list loads cleanly;
// each level's autoplay script (written by tools/levelgen from the level's own layout) starts
// the run with a tap, reaches the finish in the target look with full marks and presses NEXT
// LEVEL; level 1 without steering dies at the first saw and restarts, and its hit run loses an
// item at a saw and runs on; the stored level survives into a new runner process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FileKeyValueStore.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Text.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "screens/LevelSystem.hpp"
#include "support/ReadFile.hpp"
#include "support/TestWorld.hpp"
#include "track/GameWinPointCalculate.hpp"
#include "track/ObstacleController.hpp"

namespace {

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
constexpr int kMinimumLevels = 8;
constexpr int kTapFrame = 170; // the scripts' tap, well after the start scene's 2.2 s
constexpr std::size_t kReturnPanel = 0, kNextPanel = 1, kLevelPanel = 2, kTapPanel = 3;

using testing_support::readFile;

// Build indices 1 and up of the shipped build list: a level added there is played too.
std::vector<int> shippedLevels() {
    auto list = nlohmann::json::parse(readFile(kAssets + "/build.json"), nullptr, false);
    std::vector<int> levels;
    if (list.is_object() && list["scenes"].is_array())
        for (int i = 1; i < static_cast<int>(list["scenes"].size()); ++i) levels.push_back(i);
    return levels;
}

// The frame count a script asks for on its "# end N" line.
int endFrame(const std::string& scriptText) {
    auto at = scriptText.rfind("# end ");
    return at == std::string::npos ? 0 : std::atoi(scriptText.c_str() + at + 6);
}

// The shipped game in a test world: the real build list, a store preset as a returning player's.
class Game : public testing_support::TestWorld {
public:
    explicit Game(int storedLevel, std::unique_ptr<eng::KeyValueStore> store = nullptr) {
        world.setPrefs(store ? std::move(store) : std::make_unique<eng::MemoryKeyValueStore>());
        if (storedLevel > 0) world.prefs().setInt("kacincilevel", storedLevel);
        std::string error;
        built = world.loadBuildList(kAssets + "/build.json", &error) && loadBuildIndex(0);
        if (!error.empty()) errors.push_back(error);
    }

    // Plays a script frame by frame, calling watch(frame) after each frame.
    template <class Watch>
    void play(const std::string& file, Watch watch) {
        std::string text = readFile(file), error;
        auto script = eng::InputScript::parse(text, &error);
        ASSERT_TRUE(script) << file << ": " << error;
        float dt = 1.0f / 60.0f;
        for (int f = 0, end = endFrame(text); f < end; ++f) {
            dt = script->feed(static_cast<std::uint64_t>(f), world.input(), dt);
            world.frame(dt);
            watch(f);
        }
    }

    LevelSystem& panels() { return *LevelSystem::Instance.get(); }
    bool panelShown(std::size_t i) { return panels().gameObject().child(i)->activeSelf(); }
    std::string levelText() {
        return panels()
            .gameObject()
            .child(kLevelPanel)
            ->child(0)
            ->child(0)
            ->child(0)
            ->getComponent<eng::Text>()
            ->text();
    }
    int stored() { return world.prefs().getInt("kacincilevel", 0); }

    bool built = false;
};

// What a player sees of one level's run, gathered while the script plays.
struct Sighting {
    int buildIndexBeforeTap = -1;
    bool tapPanelBeforeTap = false;
    std::string levelTextBeforeTap;
    bool runStartedAfterTap = false;
    bool tapPanelAfterTap = true;
    bool nextPanelSeen = false;
    std::string labels; // the three score labels when the next-level panel first shows
    int hearts = -1;
    bool canvasShownWithPanel = true;
    bool slowedDown = false;
};

Sighting playLevel(Game& game, int level) {
    Sighting run;
    game.play(kAssets + "/autoplay/level" + std::to_string(level) + ".txt", [&](int f) {
        if (f == kTapFrame - 1) {
            run.buildIndexBeforeTap = game.world.activeBuildIndex();
            run.tapPanelBeforeTap = game.panelShown(kTapPanel);
            run.levelTextBeforeTap = game.levelText();
        }
        if (f == kTapFrame + 5) {
            run.runStartedAfterTap = PlayerManager::Instance && PlayerManager::Instance->gameStart;
            run.tapPanelAfterTap = game.panelShown(kTapPanel);
        }
        if (game.world.time().timeScale < 1.0f) run.slowedDown = true;
        if (!run.nextPanelSeen && game.panelShown(kNextPanel)) {
            run.nextPanelSeen = true;
            auto* score = GameWinPointCalculate::Instance.get();
            run.labels = score->textOne->text() + " " + score->textTwo->text() + " " + score->textTree->text();
            auto* player = PlayerStateControl::Instance.get();
            run.hearts = player->gameObject().getComponent<ObstacleController>()->heartCount;
            run.canvasShownWithPanel = player->canvas->activeSelf();
        }
    });
    return run;
}

TEST(LevelPlayThrough, EverySceneOfTheBuildListLoadsWithoutADataError) {
    Game game(0);
    ASSERT_TRUE(game.built) << (game.errors.empty() ? "" : game.errors.front());
    game.frames(1); // LevelSystem starts and is kept for the levels
    const int count = game.world.sceneCountInBuildSettings();
    EXPECT_GE(count, kMinimumLevels + 1);
    for (int i = 1; i < count; ++i) {
        SCOPED_TRACE("build index " + std::to_string(i));
        EXPECT_TRUE(game.loadBuildIndex(i));
        game.frames(2);
        EXPECT_EQ(game.world.activeBuildIndex(), i);
    }
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

class AutoplayLevel : public testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, TapRunsToTheFinishInTheTargetLookAndNextLevelMovesOn) {
    const int level = GetParam();
    Game game(level);
    ASSERT_TRUE(game.built);
    Sighting run = playLevel(game, level);

    EXPECT_EQ(run.buildIndexBeforeTap, level) << "the start scene hands over to the stored level";
    EXPECT_TRUE(run.tapPanelBeforeTap);
    EXPECT_EQ(run.levelTextBeforeTap, "LEVEL " + std::to_string(level));
    EXPECT_TRUE(run.runStartedAfterTap);
    EXPECT_FALSE(run.tapPanelAfterTap);
    EXPECT_FALSE(run.slowedDown) << "the autoplay ran into a saw or a wall";
    EXPECT_EQ(game.count("finish contac to"), 2u);
    ASSERT_TRUE(run.nextPanelSeen);
    EXPECT_EQ(run.labels, "10 10 10");
    EXPECT_GT(run.hearts, 0);
    EXPECT_FALSE(run.canvasShownWithPanel) << "the level canvas hides at the finish";

    // The click loaded the next level (the first after the last) and stored where to go on.
    const bool last = level == game.world.sceneCountInBuildSettings() - 1;
    EXPECT_EQ(game.world.activeBuildIndex(), last ? 1 : level + 1);
    EXPECT_EQ(game.stored(), last ? level : level + 1);
    EXPECT_FALSE(game.panelShown(kNextPanel));
    EXPECT_TRUE(game.panelShown(kTapPanel));
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayLevel, testing::ValuesIn(shippedLevels()),
                         [](const testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

TEST(LevelPlayThrough, StraightIntoTheFirstSawWithNothingRemovableDiesAndTryAgainRestarts) {
    Game game(0); // a first start: the start scene loads level 1 and stores it
    ASSERT_TRUE(game.built);
    bool returnPanelSeen = false, deadWithPanel = false, canvasHidden = false;
    game.play(kAssets + "/autoplay/level1-death.txt", [&](int) {
        if (!returnPanelSeen && game.panelShown(kReturnPanel)) {
            returnPanelSeen = true;
            deadWithPanel = PlayerManager::Instance->death;
            canvasHidden = !PlayerStateControl::Instance->canvas->activeSelf();
        }
    });
    EXPECT_TRUE(returnPanelSeen);
    EXPECT_TRUE(deadWithPanel);
    EXPECT_TRUE(canvasHidden);
    EXPECT_EQ(game.count("gate contac toc1Dress"), 0u);
    EXPECT_EQ(game.count("finish contac to"), 0u);
    // TRY AGAIN reloaded level 1 from its scene data, at normal speed, waiting for a tap.
    EXPECT_EQ(game.world.activeBuildIndex(), 1);
    EXPECT_EQ(game.stored(), 1);
    EXPECT_FALSE(PlayerManager::Instance->death);
    EXPECT_FALSE(game.panels().mouseDown);
    EXPECT_FALSE(game.panelShown(kReturnPanel));
    EXPECT_TRUE(game.panelShown(kTapPanel));
    EXPECT_EQ(game.world.time().timeScale, 1.0f);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// The first-hit screenshot's run: it must keep hitting a saw with something to lose when level
// 1's layout or the proof run changes, or the picture silently shows no hit.
TEST(LevelPlayThrough, TheHitScriptLosesAnItemAtASawAndRunsOnToTheFinish) {
    Game game(1);
    ASSERT_TRUE(game.built);
    bool thrown = false, diedEver = false;
    game.play(kAssets + "/autoplay/level1-hit.txt", [&](int) {
        if (PlayerManager::Instance && PlayerManager::Instance->death) diedEver = true;
        if (thrown || game.world.activeBuildIndex() != 1) return;
        if (const eng::GameObject* lost = game.world.find("LostItems"))
            for (std::size_t i = 0; i < lost->childCount(); ++i) thrown = thrown || lost->child(i)->activeSelf();
    });
    EXPECT_TRUE(thrown) << "a lost item flies off her";
    EXPECT_FALSE(diedEver);
    EXPECT_GT(game.count("finish contac to"), 0u) << "she reaches the finish";
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(LevelPlayThrough, ANewRunnerWithTheSamePrefsResumesAtTheStoredLevel) {
    auto dir = std::filesystem::temp_directory_path() / ("levelplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto prefs = dir / "prefs.json", dump = dir / "dump.json";
    {
        Game game(3, std::make_unique<eng::FileKeyValueStore>(prefs, [](const std::string&) {}));
        ASSERT_TRUE(game.built);
        playLevel(game, 3);
        ASSERT_EQ(game.stored(), 4);
    }
    // 2.2 s of start scene, then the stored level: 140 frames are enough, 120 are not.
    auto activeAfter = [&](int frames) {
        std::string cmd = std::string(RUNNER_BINARY) + " --headless --frames " + std::to_string(frames) + " --prefs " +
            prefs.string() + " --dump " + dump.string() + " > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return nlohmann::json::parse(readFile(dump.string()), nullptr, false).value("activeScene", -1);
    };
    EXPECT_EQ(activeAfter(120), 0);
    EXPECT_EQ(activeAfter(140), 4);
    std::filesystem::remove_all(dir);
}

} // namespace
