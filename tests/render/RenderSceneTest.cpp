// What a player sees of level 1, drawn offscreen with the real renderer and read back: the
// level panel and the character before the tap, the panel gone and the character moved after
// it, and the score labels at the finish.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GameComponents.hpp"
#include "platform/Camera.hpp"
#include "platform/Image.hpp"
#include "platform/InputScript.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Text.hpp"
#include "player/PlayerStateControl.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"
#include "screens/LevelSystem.hpp"
#include "track/GameWinPointCalculate.hpp"

namespace {

using render_test::GlHarness;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;

class RenderLevel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gl = std::make_unique<GlHarness>(kWidth, kHeight); }
    static void TearDownTestSuite() { gl.reset(); }

    void SetUp() override {
        game::setUpWorld(world);
        world.input().setScreenSize({float(kWidth), float(kHeight)});
        std::string error;
        ASSERT_TRUE(world.loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", &error)) << error;
        ASSERT_TRUE(world.loadScene(0));
        ASSERT_TRUE(renderer.init(&error)) << error;
    }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (script) script->feed(frame, world.input(), kFrame);
            world.frame(kFrame);
            ++frame;
        }
    }
    void draw() {
        renderer.draw(world, kWidth, kHeight, {});
        gl->read();
    }
    // Where a world point lands on the screen.
    eng::Vec3 screenOf(eng::Vec3 p) { return eng::findMainCamera(world)->worldToScreenPoint(p); }
    GlHarness::Rgb sky() {
        eng::Vec4 c = eng::findMainCamera(world)->backgroundColor;
        return GlHarness::fromColor(c.x, c.y, c.z);
    }
    // Pixels in a square around a point that are near a colour.
    int near(eng::Vec2 centre, int half, GlHarness::Rgb colour, int tolerance) {
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx)
                n += gl->at(centre.x + float(dx), centre.y + float(dy)).distance(colour) <= tolerance;
        return n;
    }
    eng::GameObject* levelPanelBody() { return LevelSystem::Instance->gameObject().child(2)->child(0); }
    // The panel's picture: the first image in the scaled body.
    eng::Image* panelImage() { return levelPanelBody()->getComponentInChildren<eng::Image>(); }
    // A point inside the panel picture near its left edge, clear of the label.
    eng::Vec2 panelSamplePoint() {
        eng::Rect r = panelImage()->gameObject().getComponent<eng::RectTransform>()->screenRect();
        return {r.min.x + r.size().x * 0.08f, r.center().y};
    }

    static inline std::unique_ptr<GlHarness> gl;
    eng::World world;
    render::SceneRenderer renderer;
    std::optional<eng::InputScript> script;
    std::uint64_t frame = 0;
};

TEST_F(RenderLevel, BeforeTheTapThePanelAndTheCharacterShow) {
    play(200); // the start scene's 2.2 s, then level 1 waits for the tap
    ASSERT_EQ(world.activeBuildIndex(), 1);
    draw();
    auto* player = PlayerStateControl::Instance.get();
    ASSERT_NE(player, nullptr);
    eng::Vec3 s = screenOf(player->transform().position() + eng::Vec3(0.0f, 1.0f, 0.0f));
    // The character covers her own place: neither sky nor the empty runway there.
    EXPECT_LT(near({s.x, s.y}, 2, sky(), 24), 13) << "sky at the character";
    ASSERT_TRUE(levelPanelBody()->activeInHierarchy());
    ASSERT_NE(panelImage(), nullptr);
    eng::Vec4 c = panelImage()->color;
    EXPECT_GE(near(panelSamplePoint(), 2, GlHarness::fromColor(c.x, c.y, c.z), 40), 20) << "the level panel is drawn";
}

TEST_F(RenderLevel, AfterTheTapThePanelIsGoneAndTheCharacterHasMoved) {
    play(200);
    ASSERT_EQ(world.activeBuildIndex(), 1);
    eng::Vec3 before = PlayerStateControl::Instance->transform().position();
    eng::Vec4 c = panelImage()->color;
    eng::Vec2 sample = panelSamplePoint();
    world.input().queueDown({540.0f, 700.0f});
    play(1);
    world.input().queueUp();
    play(120);
    draw();
    EXPECT_FALSE(LevelSystem::Instance->gameObject().child(2)->activeInHierarchy());
    EXPECT_LT(near(sample, 2, GlHarness::fromColor(c.x, c.y, c.z), 12), 25) << "panel colour still there";
    eng::Vec3 after = PlayerStateControl::Instance->transform().position();
    EXPECT_GT(glm::length(after - before), 1.0f);
}

TEST_F(RenderLevel, AtTheFinishTheScoreLabelsShow) {
    std::string error;
    script = eng::InputScript::load(RUNNER_SOURCE_DIR "/assets/autoplay/level1.txt", &error);
    ASSERT_TRUE(script) << error;
    for (int i = 0; i < 6000 && !(LevelSystem::Instance && LevelSystem::Instance->DidYouNextLevelPanel); ++i) play(1);
    ASSERT_TRUE(LevelSystem::Instance->DidYouNextLevelPanel) << "level 1's autoplay reaches the finish";
    draw();
    auto* score = GameWinPointCalculate::Instance.get();
    ASSERT_NE(score, nullptr);
    for (auto* label : {score->textOne.get(), score->textTwo.get(), score->textTree.get()}) {
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text().empty());
        eng::Vec3 s = screenOf(label->transform().position());
        EXPECT_GT(s.z, 0.0f) << "in front of the camera";
        eng::Vec4 c = label->color;
        EXPECT_GE(near({s.x, s.y}, 30, GlHarness::fromColor(c.x, c.y, c.z), 60), 5) << "label " << label->text();
    }
}

} // namespace
