// Loads of a file already parsed: built from the kept parse, they give exactly what a fresh
// parse gives; a file whose text changed is read anew, bad text included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

TEST(ParsedScenes, ALevelLoadedAgainIsTheStateItsFirstLoadGave) {
    TestWorld tw;
    std::string error;
    ASSERT_TRUE(tw.world.loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", &error)) << error;
    ASSERT_TRUE(tw.loadBuildIndex(0)); // the start scene keeps the level system levels need
    tw.world.frame(0.0f);
    const int last = tw.world.sceneCountInBuildSettings() - 1;
    ASSERT_TRUE(tw.loadBuildIndex(last)) << tw.errors.front();
    const nlohmann::json first = tw.world.dump();
    ASSERT_TRUE(tw.loadBuildIndex(last));
    EXPECT_TRUE(tw.world.dump() == first);
    EXPECT_TRUE(tw.errors.empty());
}

TEST(ParsedScenes, AFileEditedBetweenLoadsIsReadAnew) {
    TestWorld tw;
    tw.setBuildScenes({R"({"objects":[{"name":"Before"}]})"});
    ASSERT_TRUE(tw.loadBuildIndex(0));
    tw.setBuildScenes({R"({"objects":[{"name":"After"}]})"}); // the same file, rewritten
    ASSERT_TRUE(tw.loadBuildIndex(0));
    EXPECT_TRUE(tw.at("After"));
    EXPECT_FALSE(tw.at("Before"));

    tw.setBuildScenes({R"({"objects":[{"name":"After"})"});
    EXPECT_FALSE(tw.world.loadScene(0));
    ASSERT_EQ(tw.errors.size(), 1u);
    EXPECT_NE(tw.errors[0].find("malformed JSON"), std::string::npos) << tw.errors[0];
}

} // namespace
