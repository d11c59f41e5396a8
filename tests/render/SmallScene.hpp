// A few objects from scene JSON drawn once with the real renderer into an offscreen frame, for
// render tests that look at one effect at a time.
#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/GameComponents.hpp"
#include "platform/Camera.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"

namespace render_test {

struct SmallScene {
    static constexpr int kWidth = 540, kHeight = 960;
    GlHarness gl{kWidth, kHeight};
    eng::World world;
    render::SceneRenderer renderer;

    // Loads the objects, plays one frame and draws it; false (with a test failure) on error.
    bool draw(const std::string& objectsJson) {
        game::setUpWorld(world);
        world.input().setScreenSize({float(kWidth), float(kHeight)});
        auto scene = nlohmann::json::parse(R"({"objects": )" + objectsJson + "}");
        if (!world.loadSceneData(scene, "small", 0, eng::LoadMode::Replace)) {
            ADD_FAILURE() << world.lastError();
            return false;
        }
        world.applySceneChanges();
        world.frame(1.0f / 60.0f);
        std::string error;
        if (!renderer.init(&error)) {
            ADD_FAILURE() << error;
            return false;
        }
        renderer.draw(world, kWidth, kHeight, {});
        gl.read();
        return true;
    }
    // Where an object's origin lands on the screen.
    eng::Vec3 screenOf(const char* name) {
        return eng::findMainCamera(world)->worldToScreenPoint(world.find(name)->transform().position());
    }
    // Pixels in a box around a screen point within a colour distance of a colour.
    int near(eng::Vec3 at, int halfW, int halfH, GlHarness::Rgb colour, int tolerance) {
        int n = 0;
        for (int dy = -halfH; dy <= halfH; ++dy)
            for (int dx = -halfW; dx <= halfW; ++dx)
                n += gl.at(at.x + float(dx), at.y + float(dy)).distance(colour) < tolerance;
        return n;
    }
};

} // namespace render_test
