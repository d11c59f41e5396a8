// Finding objects by name and tag: active objects only, scenes in load order, objects
// depth-first in child order, survivors after the loaded scenes; the first match wins.
#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

// Which "X" was found: its x position tells.
float which(eng::GameObject* o) { return o ? o->transform().localPosition().x : -1.0f; }

struct Find : ::testing::Test {
    testing_support::TestWorld tw;
    void SetUp() override {
        tw.setBuildScenes({
            R"({"objects": [
                {"name": "Hidden", "active": false, "children": [{"name": "X", "tag": "T", "position": [1, 0, 0]}]},
                {"name": "Off", "tag": "T", "active": false, "position": [1, 0, 0]},
                {"name": "A", "children": [{"name": "A1", "children": [{"name": "X", "tag": "T", "position": [2, 0, 0]}]}]},
                {"name": "X", "tag": "T", "position": [3, 0, 0]}]})",
            R"({"objects": [{"name": "X", "tag": "T", "position": [4, 0, 0]}, {"name": "OnlyHere", "tag": "U"}]})",
        });
        ASSERT_TRUE(tw.loadBuildIndex(0));
        ASSERT_TRUE(tw.world.loadScene(1, eng::LoadMode::Additive));
        tw.frames(1);
    }
};

TEST_F(Find, FirstActiveMatchDepthFirstInTheFirstLoadedScene) {
    EXPECT_EQ(which(tw.world.find("X")), 2.0f);
    EXPECT_EQ(which(tw.world.findWithTag("T")), 2.0f);
    EXPECT_EQ(tw.world.find("Hidden"), nullptr);
    EXPECT_EQ(tw.world.find("Off"), nullptr);
    EXPECT_EQ(tw.world.find("Nobody"), nullptr);
    EXPECT_EQ(tw.world.findWithTag("Nothing"), nullptr);
    EXPECT_NE(tw.world.find("OnlyHere"), nullptr);
    EXPECT_TRUE(tw.world.findWithTag("U")->compareTag("U"));
}

TEST_F(Find, SkipsWhatIsDeactivatedOrDestroyedAndFallsThrough) {
    tw.world.find("A1")->setActive(false);
    EXPECT_EQ(which(tw.world.find("X")), 3.0f);
    tw.world.find("X")->destroy(); // gone for finding at once, freed at frame end
    EXPECT_EQ(which(tw.world.find("X")), 4.0f);
    EXPECT_EQ(which(tw.world.findWithTag("T")), 4.0f);
    tw.at("Hidden")->setActive(true);
    EXPECT_EQ(which(tw.world.find("X")), 1.0f);
}

TEST_F(Find, LaterScenesAndSurvivorsAreSearchedAfterTheFirst) {
    ASSERT_TRUE(tw.world.unloadSceneAsync(0));
    eng::GameObject& kept = tw.world.createObject("X");
    kept.transform().setLocalPosition({5, 0, 0});
    tw.world.dontDestroyOnLoad(kept);
    tw.frames(1);
    EXPECT_EQ(which(tw.world.find("X")), 4.0f);
    tw.world.find("X")->setActive(false);
    EXPECT_EQ(which(tw.world.find("X")), 5.0f);
}

} // namespace
