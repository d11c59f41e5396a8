// What the camera shows of her in every shipped level, frame by frame from the tap to the
// finish, on a 9:16 and a 9:19.5 phone: her whole box is on screen, in front of the camera,
// and the view never turns faster than a player can follow (kMaxTurnDegreesPerSecond); and
// after a death she stays in the picture until the return panel covers it.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Camera.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "screens/LevelSystem.hpp"
#include "support/HerBox.hpp"
#include "support/ReadFile.hpp"
#include "support/ShippedLevels.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
// The fastest the camera may turn (yaw or pitch), in degrees per second of game time: about
// half a turn a second, which the eye follows without losing her.
constexpr float kMaxTurnDegreesPerSecond = 180.0f;
constexpr int kTapFrame = 170;

using testing_support::readFile;

struct Framing {
    int frames = 0;          // frames checked, tap to finish
    int offScreen = 0;       // frames with a corner of her box off either screen
    int firstOffScreen = -1; // the first such frame
    float fastestTurn = 0.0f;
    int fastestTurnFrame = -1;
};

Framing watchLevel(int level) {
    testing_support::TestWorld tw;
    tw.world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    tw.world.prefs().setInt("kacincilevel", level);
    std::string error;
    Framing seen;
    if (!tw.world.loadBuildList(kAssets + "/build.json", &error) || !tw.loadBuildIndex(0)) return seen;
    std::string text = readFile(kAssets + "/autoplay/level" + std::to_string(level) + ".txt");
    auto script = eng::InputScript::parse(text, &error);
    if (!script) return seen;
    float dt = 1.0f / 60.0f;
    eng::Vec3 lastForward{0.0f};
    for (int f = 0; f < 4000; ++f) {
        dt = script->feed(static_cast<std::uint64_t>(f), tw.world.input(), dt);
        tw.world.frame(dt);
        if (f < kTapFrame) continue;
        auto* player = PlayerStateControl::Instance.get();
        eng::Camera* camera = eng::findMainCamera(tw.world);
        if (!player || !camera) continue;
        if (player->triggerOneTime) break; // "finish": the run is over, the victory pose begins
        float alpha = tw.world.drawAlpha();
        const eng::Transform& her = player->gameObject().transform();
        ++seen.frames;
        if (!testing_support::herBoxOnScreen(*camera, alpha, 9.0f / 16.0f, her) ||
            !testing_support::herBoxOnScreen(*camera, alpha, 9.0f / 19.5f, her)) {
            if (seen.firstOffScreen < 0) seen.firstOffScreen = f;
            ++seen.offScreen;
        }
        glm::mat4 view = camera->drawnViewMatrix(alpha);
        eng::Vec3 forward = glm::normalize(eng::Vec3(glm::inverse(view) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
        float scaled = tw.world.time().deltaTime;
        if (f > kTapFrame && scaled > 0.0f) {
            float turn = glm::degrees(std::acos(std::clamp(glm::dot(forward, lastForward), -1.0f, 1.0f))) / scaled;
            if (turn > seen.fastestTurn) {
                seen.fastestTurn = turn;
                seen.fastestTurnFrame = f;
            }
        }
        lastForward = forward;
    }
    return seen;
}

class LevelFraming : public testing::TestWithParam<int> {};

TEST_P(LevelFraming, SheStaysWholeOnScreenAndTheViewTurnsNoFasterThanTheEyeFollows) {
    Framing seen = watchLevel(GetParam());
    ASSERT_GT(seen.frames, 600) << "the script reaches the finish";
    EXPECT_EQ(seen.offScreen, 0) << "first off screen at frame " << seen.firstOffScreen;
    EXPECT_LE(seen.fastestTurn, kMaxTurnDegreesPerSecond) << "at frame " << seen.fastestTurnFrame;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFraming, testing::ValuesIn(testing_support::shippedLevels()),
                         testing_support::levelCaseName);

TEST(DeathFraming, AfterADeathSheStaysInThePictureUntilTheReturnPanel) {
    testing_support::TestWorld tw;
    tw.world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    std::string error;
    ASSERT_TRUE(tw.world.loadBuildList(kAssets + "/build.json", &error) && tw.loadBuildIndex(0)) << error;
    auto script = eng::InputScript::parse(readFile(kAssets + "/autoplay/level1-death.txt"), &error);
    ASSERT_TRUE(script) << error;
    float dt = 1.0f / 60.0f;
    int deadFrames = 0, offScreen = 0, firstOff = -1;
    for (int f = 0; f < 600; ++f) {
        dt = script->feed(static_cast<std::uint64_t>(f), tw.world.input(), dt);
        tw.world.frame(dt);
        auto* flags = PlayerManager::Instance.get();
        if (!flags || !flags->death) continue;
        if (LevelSystem::Instance->DidYouReturnPanel) break;
        ++deadFrames;
        eng::Camera* camera = eng::findMainCamera(tw.world);
        const eng::Transform& her = PlayerStateControl::Instance->gameObject().transform();
        float alpha = tw.world.drawAlpha();
        if (!testing_support::herBoxOnScreen(*camera, alpha, 9.0f / 16.0f, her) ||
            !testing_support::herBoxOnScreen(*camera, alpha, 9.0f / 19.5f, her))
            if (++offScreen == 1) firstOff = deadFrames;
    }
    EXPECT_GT(deadFrames, 30) << "a second between the death and the return panel";
    EXPECT_EQ(offScreen, 0) << "first off screen " << firstOff << " frames after the death";
}

} // namespace
