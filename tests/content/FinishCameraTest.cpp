// The finish shot as drawn at 60 frames a second in every shipped level: once the finish
// route has taken the camera from the run camera, its drawn pose moves and turns a little
// differently on every frame, never with a jump or a stall on the frames that have no fixed
// step (50 a second), up to the end of the route. The one kick allowed is the new aim when
// she reaches the podium.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "motion/BezierFollow.hpp"
#include "platform/Camera.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "support/ReadFile.hpp"
#include "support/ShippedLevels.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
using testing_support::readFile;

// The route's first drawn frames, while it takes over from the run camera, are not judged.
constexpr std::size_t kSettle = 4;
// A frame's move (or turn) may differ from the mean of its two neighbours by this share.
constexpr float kMaxUnevenness = 0.1f;

struct Shot {
    std::vector<float> moves, turns; // per drawn frame from "finishstart": units and degrees
    std::size_t podium = 0;          // the frame she reaches the podium and the camera aims anew
    bool routeEnded = false;
};

// The angle between two camera orientations, in degrees.
float degreesBetween(const glm::mat3& a, const glm::mat3& b) {
    glm::mat3 d = glm::transpose(a) * b;
    return glm::degrees(std::acos(std::clamp((d[0][0] + d[1][1] + d[2][2] - 1.0f) * 0.5f, -1.0f, 1.0f)));
}

Shot watchFinish(int level) {
    testing_support::TestWorld tw;
    tw.world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    tw.world.prefs().setInt("kacincilevel", level);
    std::string error;
    Shot shot;
    if (!tw.world.loadBuildList(kAssets + "/build.json", &error) || !tw.loadBuildIndex(0)) return shot;
    auto script =
        eng::InputScript::parse(readFile(kAssets + "/autoplay/level" + std::to_string(level) + ".txt"), &error);
    if (!script) return shot;
    float dt = 1.0f / 60.0f;
    bool seen = false;
    eng::Vec3 lastPos{0.0f};
    glm::mat3 lastBasis{1.0f};
    for (int f = 0; f < 4000 && !shot.routeEnded; ++f) {
        dt = script->feed(static_cast<std::uint64_t>(f), tw.world.input(), dt);
        tw.world.frame(dt);
        const auto* flags = PlayerManager::Instance.get();
        const auto* player = PlayerStateControl::Instance.get();
        eng::Camera* camera = eng::findMainCamera(tw.world);
        if (!flags || !player || !camera) continue;
        glm::mat4 toWorld = glm::inverse(camera->drawnViewMatrix(tw.world.drawAlpha()));
        eng::Vec3 pos(toWorld[3]);
        glm::mat3 basis(toWorld);
        if (flags->victory && seen) {
            if (player->triggerOneTime && shot.podium == 0) shot.podium = shot.moves.size();
            shot.moves.push_back(glm::length(pos - lastPos));
            shot.turns.push_back(degreesBetween(lastBasis, basis));
            const auto* route = tw.find("FinishRoute");
            const auto* follow = route ? route->getComponent<BezierFollow>() : nullptr;
            shot.routeEnded = follow && !follow->BezierMoveActive && shot.moves.size() > kSettle;
        }
        lastPos = pos;
        lastBasis = basis;
        seen = true;
    }
    return shot;
}

// The frame whose value strays furthest from the mean of its neighbours, and by what share;
// skip is the frame of a deliberate kick.
std::pair<float, std::size_t> worstFrame(const std::vector<float>& v, std::size_t skip) {
    std::pair<float, std::size_t> worst{0.0f, 0};
    for (std::size_t i = kSettle; i + 1 < v.size(); ++i) {
        if (i + 1 == skip || i == skip) continue; // the frames either side of the new aim
        float around = v[i - 1] + v[i + 1];
        float share = std::fabs(2.0f * v[i] - around) / std::max(around, 1e-6f);
        if (share > worst.first) worst = {share, i};
    }
    return worst;
}

class FinishCamera : public testing::TestWithParam<int> {};

TEST_P(FinishCamera, MovesAndTurnsEvenlyOnEveryFrameOfTheRoute) {
    Shot shot = watchFinish(GetParam());
    ASSERT_TRUE(shot.routeEnded) << "the script plays the finish route to its end";
    ASSERT_GT(shot.podium, kSettle) << "she reaches the podium during the route";
    auto [move, moveFrame] = worstFrame(shot.moves, shot.podium);
    auto [turn, turnFrame] = worstFrame(shot.turns, shot.podium);
    EXPECT_LE(move, kMaxUnevenness) << "move at frame " << moveFrame << " of " << shot.moves.size();
    EXPECT_LE(turn, kMaxUnevenness) << "turn at frame " << turnFrame << " of " << shot.turns.size();
    for (std::size_t i = kSettle; i < shot.moves.size(); ++i) EXPECT_GT(shot.moves[i], 0.01f) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FinishCamera, testing::ValuesIn(testing_support::shippedLevels()),
                         testing_support::levelCaseName);

} // namespace
