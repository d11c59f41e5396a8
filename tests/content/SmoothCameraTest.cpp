// What a player sees of the camera on level 1 at 60 frames a second: the intro swing (a dolly
// moved in fixed steps) and the finish route (a route follower in fixed steps) advance the
// drawn view on every frame, never standing still on the frames that have no fixed step, nor
// does her steering under a steady drag; and
// on a tall phone screen the intro shows her and the target look, and she stays in view at
// either edge of the runway.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/Camera.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "player/PlayerStateControl.hpp"
#include "support/TestWorld.hpp"

namespace {

// The smallest per-frame move of a window against its mean: 0 when a frame stands still.
float evenness(const std::vector<float>& moves) {
    if (moves.empty()) return 0.0f;
    float sum = 0.0f, least = moves.front();
    for (float m : moves) {
        sum += m;
        least = std::min(least, m);
    }
    return least / (sum / static_cast<float>(moves.size()));
}

// The shipped game from its start scene, with a fresh store: level 1 comes after 2.2 s.
struct ShippedGame : testing_support::TestWorld {
    bool started = false;
    ShippedGame() {
        world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
        std::string error;
        started = world.loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", &error) && loadBuildIndex(0);
    }
};

TEST(SmoothCamera, IntroSwingAndFinishRouteMoveTheDrawnViewEveryFrame) {
    ShippedGame tw;
    ASSERT_TRUE(tw.started);
    std::string error;
    std::ifstream in(RUNNER_SOURCE_DIR "/assets/autoplay/level1.txt");
    std::stringstream text;
    text << in.rdbuf();
    auto script = eng::InputScript::parse(text.str(), &error);
    ASSERT_TRUE(script) << error;

    std::vector<float> swing, route;
    eng::Vec3 lastInRig{0.0f}, lastInWorld{0.0f};
    int finishFrame = -1;
    float dt = 1.0f / 60.0f;
    for (int f = 0; f < 1500; ++f) {
        dt = script->feed(static_cast<std::uint64_t>(f), tw.world.input(), dt);
        tw.world.frame(dt);
        auto* player = PlayerStateControl::Instance.get();
        eng::Camera* camera = eng::findMainCamera(tw.world);
        if (!player || !camera || !player->gameObject().parent()) continue;
        float alpha = tw.world.drawAlpha();
        eng::Vec3 drawn = camera->transform().drawnPosition(alpha);
        // The swing shows against the runner's own travel: the view in the frame she runs in.
        eng::Vec3 inRig = player->gameObject().parent()->transform().inverseTransformPoint(drawn);
        if (finishFrame < 0 && tw.logged("finish contac to")) finishFrame = f;
        if (f > 177 && f <= 207) swing.push_back(glm::length(inRig - lastInRig));
        if (finishFrame >= 0 && f > finishFrame + 10 && f <= finishFrame + 130)
            route.push_back(glm::length(drawn - lastInWorld));
        lastInRig = inRig;
        lastInWorld = drawn;
    }
    ASSERT_GE(finishFrame, 0) << "the script reaches the finish";
    ASSERT_EQ(route.size(), 120u);
    EXPECT_GT(evenness(swing), 0.5f) << "the intro swing";
    EXPECT_GT(evenness(route), 0.5f) << "the finish route";
}

TEST(SmoothCamera, ASteadyDragMovesHerEvenlyFrameByFrame) {
    ShippedGame tw;
    ASSERT_TRUE(tw.started);
    tw.frames(170, 1.0f / 60.0f);
    tw.world.input().queueDown({540, 500});
    tw.frames(5, 1.0f / 60.0f);
    std::vector<float> moves;
    float last = 0.0f;
    for (int f = 1; f <= 40; ++f) {
        tw.world.input().queueMove({540.0f - 6.0f * static_cast<float>(f), 500}); // 6 px a frame, at 60 Hz
        tw.frames(1, 1.0f / 60.0f);
        auto* player = PlayerStateControl::Instance.get();
        ASSERT_TRUE(player);
        eng::Transform& parent = player->gameObject().parent()->transform();
        float x = parent.inverseTransformPoint(player->transform().drawnPosition(tw.world.drawAlpha())).x;
        if (f > 4) moves.push_back(last - x);
        last = x;
    }
    EXPECT_GT(evenness(moves), 0.95f) << "50 Hz steering drawn at 60 Hz";
}

TEST(SmoothCamera, OnATallPhoneScreenTheIntroShowsBothAndSheStaysInViewAtEitherEdge) {
    ShippedGame tw;
    ASSERT_TRUE(tw.started);
    const eng::Vec2 screen{390.0f, 844.0f}; // 19.5:9
    tw.world.input().setScreenSize(screen);
    tw.frames(170, 1.0f / 60.0f); // the start scene hands over to level 1
    {
        // The intro shot: she and the target look on its cart, side by side.
        auto* player = PlayerStateControl::Instance.get();
        eng::Camera* camera = eng::findMainCamera(tw.world);
        eng::GameObject* cart = tw.find("TargetCart");
        ASSERT_TRUE(player && camera && cart);
        for (eng::Transform* t : {&player->transform(), &cart->transform()})
            for (float side : {-0.45f, 0.45f}) {
                eng::Vec3 p = camera->worldToScreenPoint(t->transformPoint({side, 1.0f, 0.0f}));
                EXPECT_GT(p.x, 0.0f) << t->gameObject().name();
                EXPECT_LT(p.x, screen.x) << t->gameObject().name();
            }
    }
    tw.world.input().queueDown({screen.x / 2, 300});
    tw.frames(1, 1.0f / 60.0f);
    for (float edge : {0.0f, screen.x}) {
        SCOPED_TRACE(edge);
        // A drag to the screen's edge, held: she reaches the steering's limit.
        for (int f = 1; f <= 20; ++f) {
            tw.world.input().queueMove({screen.x / 2 + (edge - screen.x / 2) * static_cast<float>(f) / 20.0f, 300});
            tw.frames(1, 1.0f / 60.0f);
        }
        tw.frames(30, 1.0f / 60.0f);
        auto* player = PlayerStateControl::Instance.get();
        eng::Camera* camera = eng::findMainCamera(tw.world);
        ASSERT_TRUE(player && camera);
        EXPECT_NEAR(std::fabs(player->transform().localPosition().x), 2.8f, 0.05f) << "at the limit";
        for (float side : {-0.4f, 0.4f}) {
            eng::Vec3 p = camera->worldToScreenPoint(player->transform().transformPoint({side, 0.85f, 0.0f}));
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, screen.x);
        }
    }
}

} // namespace
