// Keeps docs/scene-format.md honest: its example build list and scene load and play, and its
// worked example of a button's place on screen holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/RectTransform.hpp"
#include "support/TestWorld.hpp"

namespace {

// The bodies of the ```json blocks of a markdown file.
std::vector<std::string> jsonBlocks(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> blocks;
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line == "```json") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return blocks;
}

TEST(SceneFormatDoc, ExamplesLoadAndPlay) {
    auto blocks = jsonBlocks(std::string(RUNNER_SOURCE_DIR) + "/docs/scene-format.md");
    int scenes = 0, buildLists = 0;
    for (const auto& text : blocks) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << text;
        if (j.contains("scenes")) {
            ++buildLists;
            EXPECT_TRUE(j["scenes"].is_array());
            continue;
        }
        ++scenes;
        testing_support::TestWorld tw;
        ASSERT_TRUE(tw.load(text)) << (tw.errors.empty() ? "" : tw.errors[0]);
        tw.frames(120);
        EXPECT_TRUE(tw.errors.empty()) << tw.errors[0];
        ASSERT_NE(tw.find("Runner"), nullptr);
        EXPECT_GT(tw.find("Runner")->transform().position().z, 1.0f); // it follows its route
        // The worked example of screen places: 1080 x 1920 pixels, scale factor 1.
        ASSERT_EQ(tw.world.input().screenSize(), eng::Vec2(1080, 1920));
        const eng::Rect button = tw.at("Canvas/Slow Button")->getComponent<eng::RectTransform>()->screenRect();
        EXPECT_EQ(button.min, eng::Vec2(340, 172));
        EXPECT_EQ(button.max, eng::Vec2(740, 292));
    }
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(buildLists, 2);
}

} // namespace
