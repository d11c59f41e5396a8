// Small scenes drawn with the real renderer: 3D labels hide behind a wall but show before it
// and on its face; what stands behind a see-through curtain shows through it.
#include <gtest/gtest.h>

#include "render/SmallScene.hpp"

namespace {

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

} // namespace
