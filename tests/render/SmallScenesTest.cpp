// Small scenes drawn with the real renderer: 3D labels hide behind a wall but show before it
// and on its face; what stands behind a see-through curtain shows through it; the keyed frame
// tells what hides an object from what a player sees through.
#include <gtest/gtest.h>

#include "render/SmallScene.hpp"

namespace {

using render_test::GlHarness;
using render_test::SmallScene;

TEST(RenderLabel, LabelsHideBehindWhatStandsInFrontOfThem) {
    SmallScene s;
    // Camera at the origin looking along +z; a dark wall 10 ahead covering the left half; white
    // labels 15 ahead (behind the wall), 5 ahead (in front of it), and on the wall's face.
    ASSERT_TRUE(s.draw(R"([
      {"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera", "backgroundColor": [0.2, 0.6, 0.2, 1]}]},
      {"name": "Wall", "position": [-2, 0, 10], "scale": [4, 8, 0.2],
       "components": [{"class": "MeshRenderer", "mesh": "cube", "color": [0.1, 0.1, 0.5, 1]}]},
      {"name": "Behind", "position": [-3, 1.5, 15], "components": [{"class": "TextMesh", "text": "HID", "fontSize": 1.2, "color": [1, 1, 1, 1]}]},
      {"name": "Before", "position": [-1, -1, 5], "components": [{"class": "TextMesh", "text": "SEEN", "fontSize": 0.5, "color": [1, 1, 1, 1]}]},
      {"name": "OnFace", "position": [-2, -2.5, 9.89], "components": [{"class": "TextMesh", "text": "FACE", "fontSize": 0.8, "color": [1, 1, 1, 1]}]}
    ])"));
    auto white = [&](const char* name) { return s.near(s.screenOf(name), 60, 40, {255, 255, 255}, 60); };
    EXPECT_EQ(white("Behind"), 0) << "behind the wall";
    EXPECT_GT(white("Before"), 20) << "in front of the wall";
    EXPECT_GT(white("OnFace"), 20) << "written on the wall's face";
}

TEST(RenderSeeThrough, WhatStandsBehindACurtainShowsThroughIt) {
    SmallScene s;
    // A faint white curtain (a box) 6 ahead, a red ball 12 ahead behind it, on a green sky.
    ASSERT_TRUE(s.draw(R"([
      {"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera", "backgroundColor": [0.1, 0.6, 0.1, 1]}]},
      {"name": "Curtain", "position": [0, 0, 6], "scale": [4, 4, 0.05],
       "components": [{"class": "MeshRenderer", "mesh": "cube", "color": [1, 1, 1, 0.25]}]},
      {"name": "Ball", "position": [0, 0, 12], "scale": [2, 2, 2],
       "components": [{"class": "MeshRenderer", "mesh": "sphere", "color": [0.9, 0.1, 0.1, 1]}]}
    ])"));
    int reddish = 0;
    eng::Vec3 at = s.screenOf("Ball");
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx) {
            auto p = s.gl.at(at.x + float(dx), at.y + float(dy));
            reddish += p.r > p.g + 60 && p.r > p.b + 60;
        }
    EXPECT_GT(reddish, 300) << "the ball, tinted by the curtain";
}

TEST(RenderKey, WallsAndLabelsHideTheSubjectCurtainsDoNot) {
    SmallScene s;
    // A ball under "Her" 12 ahead; a wall 8 ahead over its left half; a label 6 ahead on its
    // right half; a faint curtain 5 ahead over everything; a box behind her.
    ASSERT_TRUE(s.draw(R"([
      {"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera"}]},
      {"name": "Her", "position": [0, 0, 12], "children": [{"name": "Ball", "scale": [3, 3, 3],
       "components": [{"class": "MeshRenderer", "mesh": "sphere", "color": [0.9, 0.1, 0.1, 1]}]}]},
      {"name": "Wall", "position": [-1.5, 0, 8], "scale": [3, 8, 0.2],
       "components": [{"class": "MeshRenderer", "mesh": "cube", "color": [0.1, 0.1, 0.5, 1]}]},
      {"name": "Sign", "position": [0.35, -0.25, 6], "components": [{"class": "TextMesh", "text": "MM", "fontSize": 0.4, "color": [1, 1, 1, 1]}]},
      {"name": "Curtain", "position": [0, 0, 5], "scale": [8, 8, 0.05],
       "components": [{"class": "MeshRenderer", "mesh": "cube", "color": [1, 1, 1, 0.25]}]},
      {"name": "Back", "position": [0, 0, 20], "scale": [10, 10, 1],
       "components": [{"class": "MeshRenderer", "mesh": "cube", "color": [0.5, 0.5, 0.5, 1]}]}
    ])"));
    s.renderer.drawKey(s.world, SmallScene::kWidth, SmallScene::kHeight, *s.world.find("Her"));
    s.gl.read();
    eng::Vec3 her = s.screenOf("Her");
    auto key = [&](float dx, float dy) { return s.gl.at(her.x + dx, her.y + dy); };
    struct Case {
        const char* what;
        float dx, dy;
        bool seen, would;
    } cases[] = {
        {"her right half, through the curtain", 60, 40, true, true},
        {"her left half, behind the wall", -60, 0, false, true},
        {"beside her, the box behind", 160, 0, false, false},
    };
    for (const Case& c : cases) {
        GlHarness::Rgb p = key(c.dx, c.dy);
        EXPECT_EQ(p.r >= 128, c.seen) << c.what;
        EXPECT_EQ(p.g >= 128, c.would) << c.what;
    }
    // The label's glyphs hide her where they cover her, and she still counts as there.
    int covered = 0;
    eng::Vec3 sign = s.screenOf("Sign");
    for (int dy = -25; dy <= 25; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            GlHarness::Rgb p = s.gl.at(sign.x + float(dx), sign.y + float(dy));
            covered += p.g >= 128 && p.r < 128;
        }
    EXPECT_GT(covered, 100) << "the label's glyphs";
}

} // namespace
