// Assets read by name through the world's source: a package-like source in memory stands in for
// a phone's app package, and the size caps hold whatever the source returns.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/AssetSource.hpp"
#include "platform/InputScript.hpp"
#include "support/MemoryAssets.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::memoryAssets;

// The list, a scene and an input script all come from one in-memory source, which notes each name
// it is asked for. The notes prove which names the world builds and in what order it reads them.
TEST(AssetSource, BuildListScenesAndScriptsAreReadByNameWithoutFiles) {
    testing_support::TestWorld tw;
    std::vector<std::string> asked;
    eng::AssetSource source = memoryAssets({{"pkg/build.json", R"({"scenes": ["start.json", "gone.json"]})"},
                                            {"pkg/start.json", R"({"objects": [{"name": "FromThePackage"}]})"},
                                            {"pkg/run.txt", "0 seed 7\n"}},
                                           &asked);
    tw.world.setAssetSource(source);
    std::string error;
    // Loading the list does not fail over "gone.json"; that entry is only missed when its scene is
    // loaded.
    ASSERT_TRUE(tw.world.loadBuildList("pkg/build.json", &error)) << error;
    ASSERT_TRUE(tw.loadBuildIndex(0));
    EXPECT_NE(tw.find("FromThePackage"), nullptr);
    EXPECT_FALSE(tw.world.loadScene(1));
    EXPECT_EQ(tw.world.lastError(), "pkg/gone.json: scene file is not in the package");
    // Scene names are taken relative to the list's folder, so "start.json" is asked for as
    // "pkg/start.json". This exact comparison has to come before the script is read, which would
    // add its own name.
    EXPECT_EQ(asked, (std::vector<std::string>{"pkg/build.json", "pkg/start.json", "pkg/gone.json"}));

    // The script loader is handed the world's source explicitly, as it is called without a world.
    auto script = eng::InputScript::load("pkg/run.txt", &error, tw.world.assetSource());
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed(), 7u);
    EXPECT_FALSE(eng::InputScript::load("pkg/none.txt", &error, tw.world.assetSource()));
    EXPECT_EQ(error, "pkg/none.txt: is not in the package");
}

// The cap is checked on what the source hands back, not left to the source to respect.
TEST(AssetSource, CapsHoldForASourceThatReturnsTooMuch) {
    std::vector<std::string> asked;
    // One byte over the cap, the smallest text that must be refused.
    const std::string big(eng::kMaxBuildListBytes + 1, ' ');
    eng::AssetSource source = memoryAssets({{"big.json", big}, {"fits.txt", std::string(10, '#')}}, &asked);
    eng::AssetText read = eng::readAssetFrom(source, "big.json", eng::kMaxBuildListBytes);
    EXPECT_EQ(read.status, eng::AssetReadStatus::Failed);
    // A refused read hands over no partial text that a caller could take for the whole.
    EXPECT_TRUE(read.text.empty());
    EXPECT_EQ(read.problem, "is larger than 64 KiB");
    // The cap is inclusive: 10 bytes pass a limit of 10.
    EXPECT_EQ(eng::readAssetFrom(source, "fits.txt", 10).status, eng::AssetReadStatus::Read);

    testing_support::TestWorld tw;
    tw.world.setAssetSource(source);
    std::string error;
    // The world's own list loading applies the same cap and puts the asset's name before the
    // problem.
    EXPECT_FALSE(tw.world.loadBuildList("big.json", &error));
    EXPECT_EQ(error, "big.json: is larger than 64 KiB");
}

} // namespace
