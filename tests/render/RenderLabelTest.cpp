// 3D labels drawn with the real renderer: one behind a wall is hidden by it, one in front of
// the wall shows, and one written on a board's face stays readable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GameComponents.hpp"
#include "platform/Camera.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"

namespace {

using render_test::GlHarness;

constexpr int kWidth = 540, kHeight = 960;

TEST(RenderLabel, LabelsHideBehindWhatStandsInFrontOfThem) {
    GlHarness gl(kWidth, kHeight);
    eng::World world;
    game::setUpWorld(world);
    world.input().setScreenSize({float(kWidth), float(kHeight)});
    // Camera at the origin looking along +z; a dark wall 10 ahead covering the left half; white
    // labels 15 ahead (behind the wall), 5 ahead (in front of it), and on the wall's face.
    auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera", "backgroundColor": [0.2, 0.6, 0.2, 1]}]},
      {"name": "Wall", "position": [-2, 0, 10], "scale": [4, 8, 0.2],
       "components": [{"class": "MeshRenderer", "mesh": "cube", "color": [0.1, 0.1, 0.5, 1]}]},
      {"name": "Behind", "position": [-3, 1.5, 15], "components": [{"class": "TextMesh", "text": "HID", "fontSize": 1.2, "color": [1, 1, 1, 1]}]},
      {"name": "Before", "position": [-1, -1, 5], "components": [{"class": "TextMesh", "text": "SEEN", "fontSize": 0.5, "color": [1, 1, 1, 1]}]},
      {"name": "OnFace", "position": [-2, -2.5, 9.89], "components": [{"class": "TextMesh", "text": "FACE", "fontSize": 0.8, "color": [1, 1, 1, 1]}]}
    ]})");
    ASSERT_TRUE(world.loadSceneData(scene, "labels", 0, eng::LoadMode::Replace));
    world.applySceneChanges();
    world.frame(1.0f / 60.0f);
    render::SceneRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.init(&error)) << error;
    renderer.draw(world, kWidth, kHeight, {});
    gl.read();

    eng::Camera* cam = eng::findMainCamera(world);
    auto whiteNear = [&](const char* name) {
        eng::Vec3 s = cam->worldToScreenPoint(world.find(name)->transform().position());
        int n = 0;
        for (int dy = -40; dy <= 40; ++dy)
            for (int dx = -60; dx <= 60; ++dx) n += gl.at(s.x + float(dx), s.y + float(dy)).distance({255, 255, 255}) < 60;
        return n;
    };
    EXPECT_EQ(whiteNear("Behind"), 0) << "behind the wall";
    EXPECT_GT(whiteNear("Before"), 20) << "in front of the wall";
    EXPECT_GT(whiteNear("OnFace"), 20) << "written on the wall's face";
}

} // namespace
