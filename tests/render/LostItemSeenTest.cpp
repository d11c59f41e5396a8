// The frame after a hit, the item she lost is seen flying off her: in a keyed render of the
// stand-in that shows the loss, enough of its pixels show, and most of them lie outside hers.
// Level 1 on a 9:16 phone, on fixed 1/60 s frames: tap, steer into the left gate (she gains an
// item) and hold that lane into the saw behind it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/GameComponents.hpp"
#include "platform/GameObject.hpp"
#include "platform/InputScript.hpp"
#include "player/PlayerDressController.hpp"
#include "player/PlayerStateControl.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"

namespace {

using render_test::GlHarness;

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
constexpr int kWidth = 180, kHeight = 320;

std::string holdLeftScript() {
    std::string s = "170 down 540 520\n";
    for (int i = 0; i < 30; ++i)
        s += std::to_string(200 + i) + " move " + std::to_string(540 - 279 * (i + 1) / 30) + " 520\n";
    return s;
}

// Red where the keyed subject shows.
std::vector<bool> keyed(render::SceneRenderer& renderer, GlHarness& gl, const eng::World& world,
                        const eng::GameObject& subject) {
    renderer.drawKey(world, kWidth, kHeight, subject);
    gl.read(kWidth, kHeight);
    std::vector<bool> shows(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < shows.size(); ++i) shows[i] = gl.pixels()[i * 4] >= 128;
    return shows;
}

TEST(LostItem, IsSeenOffHerTheFrameAfterAHit) {
    GlHarness gl(kWidth, kHeight);
    eng::World world;
    game::setUpWorld(world);
    world.prefs().setInt("kacincilevel", 1);
    std::string error;
    render::SceneRenderer renderer;
    ASSERT_TRUE(world.loadBuildList(kAssets + "/build.json", &error) && world.loadScene(0) && renderer.init(&error))
        << error;
    auto script = eng::InputScript::parse(holdLeftScript(), &error);
    ASSERT_TRUE(script) << error;

    float dt = 1.0f / 60.0f;
    size_t wornBefore = 0;
    bool hit = false;
    for (int f = 0; f < 2000 && !hit; ++f) {
        dt = script->feed(static_cast<std::uint64_t>(f), world.input(), dt);
        world.frame(dt);
        auto* outfit = PlayerDressController::Instance.get();
        if (f < 170 || !outfit) continue;
        hit = world.time().timeScale < 1.0f; // a hit slows the game down
        if (!hit) wornBefore = outfit->activeDress.size();
    }
    ASSERT_TRUE(hit) << "she runs into the saw";
    ASSERT_GT(wornBefore, 0u) << "with something to lose";
    world.frame(dt);

    eng::GameObject* lost = world.find("LostItems");
    ASSERT_NE(lost, nullptr);
    const eng::GameObject* flying = nullptr;
    for (const auto& item : lost->children())
        if (item->activeSelf()) flying = item.get();
    ASSERT_NE(flying, nullptr) << "a stand-in of the lost item is shown";

    std::vector<bool> item = keyed(renderer, gl, world, *flying);
    std::vector<bool> her = keyed(renderer, gl, world, PlayerStateControl::Instance->gameObject());
    int shown = 0, offHer = 0;
    for (size_t i = 0; i < item.size(); ++i) {
        shown += item[i];
        offHer += item[i] && !her[i];
    }
    std::printf("lost item: %d pixels, %d off her\n", shown, offHer);
    // At 180x320 an item of her outfit covers a few hundred pixels; a sliver would not read.
    EXPECT_GE(shown, 40) << "the lost item shows on screen";
    EXPECT_GE(offHer * 2, shown) << "most of it off her body: " << offHer << " of " << shown << " pixels";
}

} // namespace
