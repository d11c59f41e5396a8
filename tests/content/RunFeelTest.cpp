// What a player sees at the moments that matter, in the shipped levels: a hit throws the lost
// item off her, flashes the screen and names the obstacle on the return panel; at the finish
// the run's overlay has made way and the win panel's words, stars and slots follow the score,
// with the best stars and the heart total kept; the pause menu stops game time.
#include <gtest/gtest.h>

#include <functional>

#include "feedback/SoundSwitch.hpp"
#include "platform/GameObject.hpp"
#include "platform/Image.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Text.hpp"
#include "player/PlayerDressController.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "screens/LevelSystem.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/ScoreVerdict.hpp"
#include "support/ReadFile.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";

using testing_support::readFile;

// Tap, then drag to the left gate's lane (1.55 left of the centre) and hold it.
std::string holdLeftScript() {
    // The press at frame 170 has no matching release, so the finger stays down and the lane is
    // held to the end of the run.
    std::string s = "170 down 540 520\n";
    // Thirty moves, one a frame from 200 to 229, spread the drag over half a second at 60 frames a
    // second. The multiplication comes before the integer division: the first move gives 540 - 9 =
    // 531 and the last 540 - 279 = 261. Dividing first would make each step 9 and end at 270,
    // short of the lane.
    for (int i = 0; i < 30; ++i)
        s += std::to_string(200 + i) + " move " + std::to_string(540 - 279 * (i + 1) / 30) + " 520\n";
    return s;
}

// Boots the shipped build list from scene 0 with a fresh in-memory store, so no stars, hearts or
// level carry over between tests. The store and its level go in before the scene loads, because
// the start scene hands over to the stored level. A failed load leaves built false, which each
// test asserts first.
struct Game : testing_support::TestWorld {
    bool built = false;
    explicit Game(int storedLevel) {
        world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
        world.prefs().setInt("kacincilevel", storedLevel);
        std::string error;
        built = world.loadBuildList(kAssets + "/build.json", &error) && loadBuildIndex(0);
    }
    // Plays the script until stop(frame) says so or `frames` have run; false on a bad script.
    bool play(const std::string& scriptText, int frames, const std::function<bool(int)>& stop) {
        // A true result means that the script parsed, not that stop ever fired: running out of
        // frames returns true as well. Callers therefore record what they were waiting for and
        // check that.
        std::string error;
        auto script = eng::InputScript::parse(scriptText, &error);
        if (!script) return false;
        float dt = 1.0f / 60.0f;
        for (int f = 0; f < frames; ++f) {
            dt = script->feed(static_cast<std::uint64_t>(f), world.input(), dt);
            world.frame(dt);
            // stop runs after the frame, so it sees the state the frame's input has already
            // changed.
            if (stop(f)) return true;
        }
        return true;
    }
    eng::GameObject& panels() { return LevelSystem::Instance->gameObject(); }
    // A missing object or text component reads as "?", which makes the comparison in the test fail
    // with a readable value instead of crashing it.
    std::string textAt(eng::GameObject* o) {
        auto* t = o ? o->getComponent<eng::Text>() : nullptr;
        return t ? t->text() : "?";
    }
    // Walks child indices down from the panel root; a null on the way carries through to the
    // result. First index: 0 return panel, 1 next-level panel, 2 level panel, 3 tap panel, 4 pause
    // button, 5 pause menu.
    eng::GameObject* at(std::initializer_list<std::size_t> path) {
        eng::GameObject* o = &panels();
        for (std::size_t i : path) o = o ? o->child(i) : nullptr;
        return o;
    }
    // A star counts as lit when its tint is strong in red and weak in blue. The blue test is what
    // rules out white, whose red is just as high. A null row counts as 0.
    int litStars(eng::GameObject* row) {
        int lit = 0;
        for (std::size_t i = 0; row && i < row->childCount(); ++i)
            lit += row->child(i)->getComponent<eng::Image>()->color.x > 0.95f &&
                    row->child(i)->getComponent<eng::Image>()->color.z < 0.5f
                ? 1
                : 0;
        return lit;
    }
};

// A level whose first obstacle on the held left lane is of a known kind, and the words the return
// panel must then carry.
struct HitCase {
    int level;
    const char* reason;
};

class FirstHit : public testing::TestWithParam<HitCase> {};

TEST_P(FirstHit, TheLostItemFliesOffHerTheScreenFlashesAndThePanelNamesTheObstacle) {
    Game game(GetParam().level);
    ASSERT_TRUE(game.built);
    std::size_t wornBefore = 0;
    int hitFrame = -1;
    ASSERT_TRUE(game.play(holdLeftScript(), 2000, [&](int f) {
        auto* outfit = PlayerDressController::Instance.get();
        // Frames before the tap at 170 are ignored, so nothing in the start scene or the intro can
        // pass for a hit.
        if (!outfit || f < 170) return false;
        // A slowed time scale is the sign of a hit. It is tested before the outfit is counted, so
        // wornBefore keeps the count from the last frame before the hit, when the lost item was
        // still on her.
        if (game.world.time().timeScale < 1.0f) {
            hitFrame = f;
            return true;
        }
        wornBefore = outfit->activeDress.size();
        return false;
    }));
    ASSERT_GE(hitFrame, 0) << "she runs into a saw or wall";
    ASSERT_GT(wornBefore, 0u) << "with something to lose";
    // One more frame lets the thrown item travel; the distance check below needs it to have left
    // her.
    game.frames(1);

    eng::GameObject* lost = game.find("LostItems");
    ASSERT_NE(lost, nullptr);
    eng::GameObject* flying = nullptr;
    for (const auto& item : lost->children())
        if (item->activeSelf()) flying = item.get();
    ASSERT_NE(flying, nullptr) << "a stand-in of the lost item is shown";
    // Copied by value, so the distance is measured from where she is in this frame.
    const eng::Vec3 her = PlayerStateControl::Instance->gameObject().transform().position();
    EXPECT_GT(glm::length(flying->transform().position() - her), 0.3f) << "off her body the frame after the hit";
    auto* flash = game.find("HitFlash")->getComponent<eng::Image>();
    EXPECT_GT(flash->alpha(), 0.1f);
    EXPECT_EQ(game.textAt(game.at({0, 1, 1})), GetParam().reason);

    game.frames(90); // a second and a half: the flight and the flash are over
    EXPECT_FALSE(flying->activeSelf());
    EXPECT_EQ(flash->alpha(), 0.0f);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FirstHit,
                         testing::Values(HitCase{1, "The saw ruined the look"}, HitCase{7, "The wall ruined the look"}),
                         [](const testing::TestParamInfo<HitCase>& p) {
                             return "Level" + std::to_string(p.param.level);
                         });

// The defaults mark a run that never showed the next-level panel: an empty title and -1 stars.
struct Finish {
    std::string title, sub, slots, labels;
    int stars = -1;
    bool overlayAtFinish = false; // the run's overlay or the pause button seen after "finishstart"
};

// Plays until the next-level panel first shows and reads its card in that same frame. The result
// of play is dropped, since a script that fails to parse leaves the title empty and the callers'
// checks fail on that.
Finish playToTheNextLevelPanel(Game& game, const std::string& script) {
    Finish seen;
    game.play(script, 4000, [&](int) {
        auto* player = PlayerStateControl::Instance.get();
        // Tested before the panel check, so every frame from the finish up to and including the
        // panel's first one is covered.
        if (player && player->triggerTwoTime && (player->canvas->activeInHierarchy() || game.at({4})->activeSelf()))
            seen.overlayAtFinish = true;
        if (!game.at({1})->activeSelf()) return false;
        eng::GameObject* card = game.at({1, 0});
        seen.title = game.textAt(card->child(0));
        seen.sub = game.textAt(card->child(1));
        seen.stars = game.litStars(card->child(3));
        // Joins the slot chips in order, each closed by a semicolon, as in "+ DRESS;+ HAIR;".
        for (const auto& chip : card->child(4)->children()) seen.slots += game.textAt(chip->child(0)) + ";";
        return true;
    });
    return seen;
}

TEST(WinPanel, FullMarksAreFabulousWithThreeStarsAndAreKept) {
    Game game(1);
    ASSERT_TRUE(game.built);
    Finish seen = playToTheNextLevelPanel(game, readFile(kAssets + "/autoplay/level1.txt"));
    EXPECT_EQ(seen.title, "FABULOUS!");
    EXPECT_EQ(seen.stars, 3);
    EXPECT_EQ(seen.sub, "Every item matches the target look");
    EXPECT_EQ(seen.slots, "+ DRESS;+ HAIR;+ SHOES;+ SKIRT;");
    EXPECT_FALSE(seen.overlayAtFinish) << "nothing of the run's overlay over the judges' board";
    EXPECT_EQ(game.world.prefs().getInt("bestStars1", 0), 3);
    const int hearts = game.world.prefs().getInt("heartTotal", 0);
    EXPECT_GT(hearts, 0);

    // The next level's panel shows that level's best (none yet) and the hearts kept so far.
    game.world.prefs().setInt("bestStars2", 2);
    // The 2 stars for level 2 have to be in the store before this click, because the level panel
    // is compared with them once the next level is up.
    LevelSystem::Instance->NextBtnClick();
    game.frames(3);
    eng::GameObject* frame = game.at({2, 0, 0});
    EXPECT_EQ(game.litStars(frame->child(1)), 2);
    EXPECT_EQ(game.textAt(frame->child(2)->child(0)), std::to_string(hearts));
}

TEST(WinPanel, APartialLookGetsPlainerWordsFewerStarsAndNamesTheMisses) {
    Game game(1);
    ASSERT_TRUE(game.built);
    game.world.prefs().setInt("bestStars1", 3);
    // One below the cap, so a single heart fills it and any further heart would overshoot if the
    // total were not clamped.
    game.world.prefs().setInt("heartTotal", ScoreVerdict::kMaxHeartTotal - 1);
    Finish seen = playToTheNextLevelPanel(game, holdLeftScript());
    ASSERT_FALSE(seen.title.empty()) << "she reaches the finish";
    // Slot words are in capitals, so a small x can come only from the mark of a missed slot. One
    // miss gives 3 points: "GREAT LOOK!", 2 stars and "3 of 4 items match the target look".
    std::size_t missed = std::count(seen.slots.begin(), seen.slots.end(), 'x');
    ASSERT_GT(missed, 0u);
    const int points = 4 - static_cast<int>(missed);
    EXPECT_EQ(seen.title, ScoreVerdict::verdictFor(points));
    EXPECT_NE(seen.title, "FABULOUS!");
    EXPECT_EQ(seen.stars, ScoreVerdict::starsFor(points));
    EXPECT_LT(seen.stars, 3);
    EXPECT_EQ(seen.sub, std::to_string(points) + " of 4 items match the target look");
    EXPECT_EQ(game.world.prefs().getInt("bestStars1", 0), 3) << "a worse run keeps the best";
    EXPECT_EQ(game.world.prefs().getInt("heartTotal", 0), ScoreVerdict::kMaxHeartTotal) << "the total saturates";
}

TEST(WinPanel, WordsAndStarsFollowTheScore) {
    const struct {
        int points;
        const char* words;
        int stars;
    } table[] = {{4, "FABULOUS!", 3},
                 {3, "GREAT LOOK!", 2},
                 {2, "NICE TRY!", 2},
                 {1, "KEEP PRACTISING!", 1},
                 {0, "KEEP PRACTISING!", 1}};
    for (const auto& row : table) {
        EXPECT_EQ(ScoreVerdict::verdictFor(row.points), row.words) << row.points;
        EXPECT_EQ(ScoreVerdict::starsFor(row.points), row.stars) << row.points;
    }
    // The slot word drops the key's prefix, and it need not repeat the key's spelling: c3Shose has
    // to read SHOES.
    EXPECT_EQ(ScoreVerdict::slotWord("c2Shorts"), "SHORTS");
    EXPECT_EQ(ScoreVerdict::slotWord("c3Shose"), "SHOES");
}

TEST(PauseMenu, EscPausesTheRunTheSoundSwitchWorksAndRestartPlaysAgain) {
    Game game(1);
    ASSERT_TRUE(game.built);
    eng::GameObject* button = nullptr;
    // The callback returns false throughout, so all 240 frames play and she is running, finger
    // lifted, when the pause is tried.
    ASSERT_TRUE(game.play("170 down 540 520\n200 up\n", 240, [&](int f) {
        if (f == 160) { EXPECT_FALSE(game.at({4})->activeSelf()) << "no pause button before the tap"; }
        return false;
    }));
    button = game.at({4});
    EXPECT_TRUE(button->activeSelf()) << "the pause button while she runs";
    eng::Transform& her = PlayerStateControl::Instance->gameObject().transform();

    // Key events are queued and take effect in the next frame, hence the single frame before each
    // check.
    game.world.input().queueKeyUp("escape");
    game.frames(1);
    ASSERT_TRUE(game.world.paused());
    EXPECT_TRUE(game.at({5})->activeSelf());
    game.world.input().queueKeyUp("pause"); // the page back from a hidden tab: stays paused
    game.frames(1);
    EXPECT_TRUE(game.world.paused());
    // A copy, while her is a live reference: comparing the two after 60 frames shows whether she
    // moved at all. It serves again below as the start of the distance she covers once resumed.
    const eng::Vec3 where = her.position();
    game.frames(60);
    EXPECT_EQ(her.position(), where) << "game time stands still";

    // The menu's sound switch is live while the game is paused.
    const int sound = game.world.prefs().getInt("soundOn", 1);
    eng::GameObject* soundSwitch = game.find("SoundSwitch");
    ASSERT_NE(soundSwitch, nullptr);
    soundSwitch->getComponent<SoundSwitch>()->Toggle();
    // The switch flips between 0 and 1, so 1 - sound is the other state whichever one the game
    // began with.
    EXPECT_EQ(game.world.prefs().getInt("soundOn", 1), 1 - sound);

    game.world.input().queueKeyUp("escape");
    game.frames(10);
    EXPECT_FALSE(game.world.paused());
    EXPECT_FALSE(game.at({5})->activeSelf());
    EXPECT_GT(glm::length(her.position() - where), 0.5f) << "she runs on";

    auto* menu = game.panels().getComponent<PauseMenu>();
    // Paused again through the menu itself, so that Restart is tried from a paused game: it has to
    // lift the pause and close the menu as well as reset the run.
    menu->Pause();
    ASSERT_TRUE(game.world.paused());
    menu->Restart();
    game.frames(2);
    EXPECT_FALSE(game.world.paused());
    EXPECT_FALSE(game.at({5})->activeSelf());
    EXPECT_FALSE(PlayerManager::Instance->gameStart) << "the level restarted, waiting for a tap";
    EXPECT_TRUE(game.at({3})->activeSelf());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

} // namespace
