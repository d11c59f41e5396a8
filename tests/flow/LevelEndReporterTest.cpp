// Level content reporting its end: through the level hub (which lets a level end once) to the
// manager, from a timer, a tagged trigger contact or an operation; a taken win writes the
// progress keys that a restarted game reads back.
#include "flow/LevelEndReporter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "flow/GameEvents.hpp"
#include "flow/LevelEvents.hpp"
#include "flow/MainLayoutScenes.hpp"

namespace {

using main_layout::Layout;

constexpr const char* kHub = R"({"name":"Hub","components":[{"class":"LevelEvents"}]})";

// `fields` is raw JSON members without a leading comma. The comma goes in just when there is
// something to add, because a trailing one after the class name would make the scene text invalid.
std::string reporter(const std::string& fields = "") {
    return R"({"name":"End","components":[{"class":"LevelEndReporter")" + (fields.empty() ? "" : "," + fields) + "}]}";
}

// Plays level `index` of a layout whose levels hold these objects.
struct InLevel : Layout {
    // `count` includes the main scene at build index 0, so the default 4 gives levels 1 to 3.
    // `index` is a number of loads, not a build index: under a special level order the level
    // reached is whichever the manager picks on that load.
    InLevel(const std::string& levelObjects, const std::string& managerFields = "", int count = 4, int index = 1)
        : Layout(0, count, managerFields, R"({"name":"Game","components":[{"class":"GameEvents"}]})", levelObjects) {
        // Each request gets its settling frames before the next one, so every pass advances from a
        // level that has really been loaded.
        for (int i = 0; i < index; ++i) {
            run("_LoadNextLevel");
            settle();
        }
        tw.frames(1); // the level's start
    }
    // Looks the reporter up on each call instead of storing it, since level objects come and go
    // with their scene. The level text must hold an object "End" with the component, or the
    // dereference fails.
    LevelEndReporter& end() { return *tw.find("End")->getComponent<LevelEndReporter>(); }
};

TEST(LevelEndReporter, ReportsThroughTheLevelHubToTheManagerOnce) {
    InLevel l(std::string(kHub) + "," + reporter());
    l.end().ReportWin();
    EXPECT_TRUE(LevelEvents::Instance->LevelWinPhaseActive);
    EXPECT_TRUE(l.gm->levelCompleted);
    EXPECT_TRUE(l.gm->gameOver);
    // The second report is of the opposite kind, which shows that the hub refuses by "already
    // ended" and not by "already won". The manager must keep its win.
    l.end().ReportFail();
    EXPECT_TRUE(l.tw.logged("Level Ended Already"));
    EXPECT_FALSE(l.gm->levelFailed);
    // The game hub points at the hub of the level being played, which is the link a report travels
    // along to reach the manager.
    EXPECT_EQ(GameEvents::Instance->CurrentGamesLevelEvent.get(), LevelEvents::Instance.get());
}

// The level text leaves the hub out. The fail still arrives at the manager, and the refusal line,
// which belongs to the hub, does not appear.
TEST(LevelEndReporter, WithoutALevelHubReportsGoStraightToTheManager) {
    InLevel l(reporter());
    l.end().ReportFail();
    EXPECT_TRUE(l.gm->levelFailed);
    EXPECT_FALSE(l.tw.logged("Level Ended Already"));
}

TEST(LevelEndReporter, ReportsFromATimerOrATaggedContact) {
    // A runner moving into the reporter's trigger box at 5 units per second, reaching it after about 0.95 s.
    auto runner = [](const char* tag) {
        // The sphere's front starts at z = -5.5 + 0.5 = -5 and the near face of a box at the
        // origin lies at -0.1, so the gap is 4.9 units, or 0.98 s at speed 5. Frames the
        // constructor plays after the level has loaded count toward that.
        return std::string(R"({"name":"Runner","tag":")") + tag +
            R"(","position":[0,0,-5.5],"components":[{"class":"SphereCollider","radius":0.5},
                  {"class":"PhysicsBody","velocity":[0,0,5]}]})";
    };
    // Here `fields` must not be empty, because its comma is fixed in the text.
    auto box = [](const std::string& fields) {
        return R"({"name":"End","components":[{"class":"BoxCollider","size":[2,2,0.2]},{"class":"LevelEndReporter",)" +
            fields + "}]}";
    };
    const struct {
        const char* name;
        std::string objects;
        bool won, failed;
    } cases[] = {
        {"win after 1 s", std::string(kHub) + "," + reporter(R"("winAfterSeconds":1)"), true, false},
        {"fail after 1 s", std::string(kHub) + "," + reporter(R"("failAfterSeconds":1)"), false, true},
        {"win tag", std::string(kHub) + "," + box(R"("winTag":"Player")") + "," + runner("Player"), true, false},
        {"fail tag", std::string(kHub) + "," + box(R"("failTag":"Player")") + "," + runner("Player"), false, true},
        {"other tag", std::string(kHub) + "," + box(R"("winTag":"Player")") + "," + runner("Untagged"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InLevel l(c.objects);
        // At 60 frames per second, 50 frames are 0.83 s, short of both the 1 s timers and the
        // contact. The next 20 bring it to 70 frames, 1.17 s, past both. Changing the runner's
        // distance, its speed or the timers means choosing these counts again.
        l.tw.frames(50);
        EXPECT_FALSE(l.gm->gameOver) << "nothing before 0.8 s";
        l.tw.frames(20);
        EXPECT_EQ(l.gm->levelCompleted, c.won);
        EXPECT_EQ(l.gm->levelFailed, c.failed);
    }
}

TEST(LevelEndReporter, ATakenWinWritesTheProgressARestartShows) {
    const struct {
        const char* name;
        std::string settings;
        int levelsPlayed; // loads before the win
        // Expected keys after the win. With levels 1 to 3, winning level 3 wraps the stored level
        // to 1 and counts a loop, or leaves 3 when looping is off. With the two-entry special
        // order, the first win stores place 2 and the second wraps to place 1 with one loop, while
        // the normal-order key stays 0.
        int trueLast, specialLast, loops;
    } cases[] = {
        {"first level", "", 1, 2, 0, 0},
        {"last level, looping", "", 3, 1, 0, 1},
        {"last level, no looping", R"("loopLevels":false)", 3, 3, 0, 0},
        {"special order", R"("useSpecialLevelOrder":true,"specialLevelOrder":[3,1])", 1, 0, 2, 0},
        {"special order, last", R"("useSpecialLevelOrder":true,"specialLevelOrder":[3,1])", 2, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so the values outlive the first game. That layout is
        // destroyed at the block's end, before the restarted one is built, because both would
        // otherwise share the static manager instance.
        eng::MemoryKeyValueStore::Entries saved;
        {
            InLevel l(std::string(kHub) + "," + reporter(), c.settings, 4, c.levelsPlayed);
            l.end().ReportWin();
            l.end().ReportWin(); // refused: writes nothing more
            auto& prefs = l.tw.world.prefs();
            EXPECT_EQ(prefs.getInt("playerTrueLastLevel", -1), c.trueLast);
            EXPECT_EQ(prefs.getInt("playerLastSpecialOrderLevel", -1), c.specialLast);
            EXPECT_EQ(prefs.getInt("playerLoopCount", -1), c.loops);
            for (const char* key : {"playerTrueLastLevel", "playerLastSpecialOrderLevel", "playerLoopCount"})
                saved[key] = prefs.getInt(key, 0);
        }
        // The saved keys go in through the hook that runs before the main scene loads, so the new
        // manager finds them from its first read.
        Layout restarted(0, 4, c.settings, [&](eng::World& w) {
            auto store = std::make_unique<eng::MemoryKeyValueStore>();
            store->replaceAll(saved);
            w.setPrefs(std::move(store));
        });
        // The length of one pass: two entries in the special order, otherwise the three levels of
        // the build list.
        const int levelsPerPass = c.settings.find("special") != std::string::npos ? 2 : 3;
        // The shown number keeps counting across loops. For "last level, looping" it is (1 + 0) +
        // 3 * 1 = 4, and for "special order, last" it is (0 + 1) + 2 * 1 = 3.
        EXPECT_EQ(restarted.gm->fakeReachedLevelNo, (c.trueLast + c.specialLast) + levelsPerPass * c.loops);
    }
}

// The fail comes first and ends the level, so the win is refused at the hub. The keys must be
// absent altogether, not merely zero, hence `hasKey`.
TEST(LevelEndReporter, AFailOrARefusedWinWritesNoProgress) {
    InLevel l(std::string(kHub) + "," + reporter());
    l.end().ReportFail();
    l.end().ReportWin();
    EXPECT_FALSE(l.tw.world.prefs().hasKey("playerTrueLastLevel"));
    EXPECT_FALSE(l.tw.world.prefs().hasKey("playerLoopCount"));
}

} // namespace
