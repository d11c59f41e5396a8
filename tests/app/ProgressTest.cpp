// Resetting progress clears where the player has got to and nothing else, in the saved file.
#include "app/common/Progress.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

// The fixed names must match whole, so "kacincilevel2" is refused. For bestStars, digits and
// nothing else must follow: 1 and 12 pass, but no digits, "X" and "1a" do not.
TEST(Progress, NamesTheProgressKeysOnly) {
    for (const char* key : {"kacincilevel", "playerTrueLastLevel", "playerLastSpecialOrderLevel", "playerLoopCount",
                            "heartTotal", "bestStars1", "bestStars12"})
        EXPECT_TRUE(app::isProgressKey(key)) << key;
    for (const char* key : {"soundOn", "vibrationOn", "bestStars", "bestStarsX", "bestStars1a", "kacincilevel2", ""})
        EXPECT_FALSE(app::isProgressKey(key)) << key;
}

TEST(Progress, ResetClearsTheFileButKeepsTheSwitches) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("progress-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.json";
    // Anything the store reports fails the test.
    auto quiet = [](const std::string& m) { ADD_FAILURE() << m; };
    {
        // This store is gone before the file is opened again, so the later checks see what reached
        // the disk.
        eng::FileKeyValueStore store(file, quiet);
        for (const char* key : {"kacincilevel", "playerLoopCount", "heartTotal", "bestStars3"}) store.setInt(key, 4);
        store.setInt("soundOn", 0);
        store.setInt("vibrationOn", 1);
        // The result counts the keys cleared, without the two switches.
        EXPECT_EQ(app::resetProgress(store), 4);
        EXPECT_EQ(app::resetProgress(store), 0) << "nothing left to clear";
    }
    eng::FileKeyValueStore reloaded(file, quiet);
    EXPECT_FALSE(reloaded.hasKey("kacincilevel"));
    EXPECT_FALSE(reloaded.hasKey("bestStars3"));
    EXPECT_EQ(reloaded.getInt("kacincilevel", 1), 1) << "the next start is at level 1";
    // The fallback is the opposite of the stored value, so a lost switch would show.
    EXPECT_EQ(reloaded.getInt("soundOn", 1), 0);
    EXPECT_EQ(reloaded.getInt("vibrationOn", 0), 1);
    fs::remove_all(dir);
}
