// Every shipped level, played by the bot at the phone's 1080x1920: the worst frame of the run
// stays within the triangle and draw-call budget, and at fixed moments the frame with culling
// and fewer segments matches the frame with every mesh at full detail, so nothing pops or
// vanishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/autoplay/AutoplayBot.hpp"
#include "game/GameComponents.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"

namespace {

using render_test::GlHarness;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr long kTriangleBudget = 60000;
constexpr int kDrawCallBudget = 32;

std::vector<GlHarness::Rgb> frameOf(const GlHarness& gl) {
    std::vector<GlHarness::Rgb> px;
    px.reserve(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) px.push_back(gl.at(float(x), float(y)));
    return px;
}

// The largest share of clearly changed pixels in any 32 x 32 block: an object that vanished
// or popped fills its block; a rounder or flatter outline touches a few pixels of it.
double worstBlock(const std::vector<GlHarness::Rgb>& a, const std::vector<GlHarness::Rgb>& b) {
    double worst = 0.0;
    for (int by = 0; by + 32 <= kHeight; by += 32)
        for (int bx = 0; bx + 32 <= kWidth; bx += 32) {
            int changed = 0;
            for (int y = by; y < by + 32; ++y)
                for (int x = bx; x < bx + 32; ++x) {
                    size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
                    changed += a[i].distance(b[i]) > 60;
                }
            worst = std::max(worst, changed / 1024.0);
        }
    return worst;
}

TEST(LevelBudget, EveryLevelStaysInBudgetAndLooksTheSameAsAtFullDetail) {
    GlHarness gl(kWidth, kHeight);
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        eng::World world;
        game::setUpWorld(world);
        world.input().setScreenSize({float(kWidth), float(kHeight)});
        world.prefs().setInt("kacincilevel", level);
        std::string error;
        ASSERT_TRUE(world.loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", &error)) << error;
        ASSERT_TRUE(world.loadScene(0));
        render::SceneRenderer renderer;
        ASSERT_TRUE(renderer.init(&error)) << error;
        app::AutoplayBot bot;
        long worstTriangles = 0;
        int worstCalls = 0, compared = 0;
        for (int f = 0; f < 4000 && bot.levelsFinished() < 1; ++f) {
            bot.step(world);
            world.frame(1.0f / 60.0f);
            if (f % 120 != 0) continue;
            if (f == 360 || f == 960) { // on the runway, the crowd and lamps ahead
                renderer.setFullDetail(true);
                renderer.draw(world, kWidth, kHeight, {});
                gl.read();
                auto full = frameOf(gl);
                renderer.setFullDetail(false);
                renderer.draw(world, kWidth, kHeight, {});
                gl.read();
                EXPECT_LT(worstBlock(full, frameOf(gl)), 0.12) << "frame " << f;
                ++compared;
            } else {
                renderer.draw(world, kWidth, kHeight, {});
            }
            worstTriangles = std::max(worstTriangles, renderer.lastTriangles());
            worstCalls = std::max(worstCalls, renderer.lastDrawCalls());
        }
        EXPECT_EQ(bot.levelsFinished(), 1) << "the bot finishes the level";
        EXPECT_EQ(compared, 2);
        EXPECT_LE(worstTriangles, kTriangleBudget);
        EXPECT_LE(worstCalls, kDrawCallBudget);
        std::printf("level %d: worst frame %ld triangles, %d draw calls\n", level, worstTriangles, worstCalls);
    }
}

} // namespace
