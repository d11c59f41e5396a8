// The run flags: one live set per scene, all false in a fresh scene.
#include <gtest/gtest.h>

#include "player/PlayerManager.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// The log line is there as soon as the load returns, but the removal is checked only after one
// more frame. FlagsA comes first in the scene, so it must still be the object behind Instance once
// FlagsB is gone.
TEST(PlayerManager, SecondInstanceLogsAndRemovesItsObjectWhileTheFirstStaysInUse) {
    TestWorld t;
    ASSERT_TRUE(t.load(R"({"objects":[
        {"name":"FlagsA","components":[{"class":"PlayerManager"}]},
        {"name":"FlagsB","components":[{"class":"PlayerManager"}]}]})"));
    EXPECT_TRUE(t.logged("EXTRA : FlagsB (PlayerManager)  SCRIPT DETECTED RELATED GAME OBJ DESTROYED"));
    t.frames(1);
    EXPECT_EQ(t.find("FlagsB"), nullptr);
    ASSERT_NE(PlayerManager::Instance.get(), nullptr);
    EXPECT_EQ(&PlayerManager::Instance->gameObject(), t.find("FlagsA"));
}

// Two of the four flags are set before the same scene is loaded again, so a value carried over
// from the first load would show in the joined check.
TEST(PlayerManager, FreshSceneBringsFreshFlags) {
    TestWorld t;
    const char* scene = R"({"objects":[{"name":"Flags","components":[{"class":"PlayerManager"}]}]})";
    ASSERT_TRUE(t.load(scene));
    PlayerManager::Instance->death = true;
    PlayerManager::Instance->gameStart = true;
    ASSERT_TRUE(t.load(scene));
    PlayerManager* fresh = PlayerManager::Instance.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gameStart || fresh->walk || fresh->death || fresh->victory);
}

} // namespace
