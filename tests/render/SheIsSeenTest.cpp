// She is seen on every frame from the tap to the finish in every shipped level, on a 9:16 and a
// 9:19.5 phone: her box is whole on screen, and a keyed render shows at least half of what she
// covers in it (what nothing see-through stands in front of: gates, saws, walls, signs and
// labels hide her; curtains and light beams do not). Her box is her width, height and depth
// about her feet; she is not box-shaped, so even alone she fills only a fifth to two fifths of
// its projection: the share asked is of the pixels she would cover with nothing before her.
// The proof script plays on fixed 1/60 s frames; the frames are drawn small to stay cheap, and
// once a frame: the level cameras keep their width on phones taller than 9:16, so the 9:16
// picture is the middle of the 9:19.5 one. A failing frame is written as a picture of what the
// player sees, at four times the size, with its key beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include "game/GameComponents.hpp"
#include "platform/Camera.hpp"
#include "platform/InputScript.hpp"
#include "player/PlayerStateControl.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"
#include "support/HerBox.hpp"
#include "support/ReadFile.hpp"
#include "support/ShippedLevels.hpp"

namespace {

using render_test::GlHarness;

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
constexpr int kTapFrame = 170;   // the proof scripts' tap
constexpr int kWidth = 108;      // both phones a whole number of rows, the 9:16 one centred exactly
constexpr int kPictureScale = 4; // of a failing frame's picture
constexpr double kLeastSeen = 0.5;
constexpr size_t kPicturesPerLevel = 6;

struct Phone {
    const char* name;
    int height; // at kWidth
};
constexpr Phone kPhones[] = {{"9:16", 192}, {"9:19.5", 234}};
constexpr int kTallest = 234;

// Of the pixels she would cover (green), the share that shows her (red), in the middle rows of
// a key read at kWidth x kTallest.
double seenShare(const GlHarness& gl, int rows) {
    const std::vector<unsigned char>& px = gl.pixels();
    size_t from = static_cast<size_t>((kTallest - rows) / 2) * kWidth * 4;
    size_t to = from + static_cast<size_t>(rows) * kWidth * 4;
    int whole = 0, seen = 0;
    for (size_t i = from; i < to; i += 4) {
        bool would = px[i + 1] >= 128;
        whole += would;
        seen += would && px[i] >= 128;
    }
    return whole > 0 ? double(seen) / whole : 0.0;
}

// Whether this camera's 9:16 picture is the middle of its 9:19.5 one: the same width of view.
bool sameWidthOfView(const eng::Camera& camera) {
    glm::mat4 a = camera.projectionMatrix(float(kWidth) / float(kPhones[0].height));
    glm::mat4 b = camera.projectionMatrix(float(kWidth) / float(kPhones[1].height));
    return std::abs(a[0][0] - b[0][0]) < 1e-5f * a[0][0] && a[2][0] == 0.0f && a[2][1] == 0.0f;
}

std::string writePicture(const GlHarness& gl, int width, int height, const std::string& name) {
    std::vector<unsigned char> rows(gl.pixels().size());
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) // the frame is read bottom up
        std::copy_n(&gl.pixels()[static_cast<size_t>(height - 1 - y) * stride], stride,
                    &rows[static_cast<size_t>(y) * stride]);
    std::string path = (std::filesystem::current_path() / name).string();
    if (!stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride))) return "(not written)";
    return path;
}

struct Watch {
    int frames = 0;
    int offScreen = 0, firstOffScreen = -1;
    int hidden = 0; // frames (of either phone) showing less than kLeastSeen of her
    double leastSeen = 1.0;
    int leastSeenFrame = -1;
    const char* leastSeenPhone = "";
    std::vector<std::string> pictures;
};

Watch watchLevel(int level) {
    Watch watch;
    GlHarness gl(kWidth * kPictureScale, kPhones[1].height * kPictureScale);
    eng::World world;
    game::setUpWorld(world);
    world.prefs().setInt("kacincilevel", level);
    std::string error;
    render::SceneRenderer renderer;
    if (!world.loadBuildList(kAssets + "/build.json", &error) || !world.loadScene(0) || !renderer.init(&error)) {
        ADD_FAILURE() << error;
        return watch;
    }
    auto script = eng::InputScript::parse(
        testing_support::readFile(kAssets + "/autoplay/level" + std::to_string(level) + ".txt"), &error);
    if (!script) {
        ADD_FAILURE() << error;
        return watch;
    }
    float dt = 1.0f / 60.0f;
    bool hiddenBefore[2] = {false, false};
    for (int f = 0; f < 4000; ++f) {
        dt = script->feed(static_cast<std::uint64_t>(f), world.input(), dt);
        world.frame(dt);
        if (f < kTapFrame) continue;
        auto* player = PlayerStateControl::Instance.get();
        eng::Camera* camera = eng::findMainCamera(world);
        if (!player || !camera) continue;
        if (player->triggerOneTime) break; // "finish": the run is over, the victory pose begins
        ++watch.frames;
        const eng::GameObject& her = player->gameObject();
        if (!sameWidthOfView(*camera)) {
            ADD_FAILURE() << "frame " << f << ": the camera's 9:16 view is not the middle of its 9:19.5 view";
            return watch;
        }
        renderer.drawKey(world, kWidth, kTallest, her);
        gl.read(kWidth, kTallest);
        bool off = false;
        for (int p = 0; p < 2; ++p) {
            const Phone& phone = kPhones[p];
            off |= !testing_support::herBoxOnScreen(*camera, world.drawAlpha(), float(kWidth) / float(phone.height),
                                                    her.transform());
            double share = seenShare(gl, phone.height);
            if (share < watch.leastSeen) {
                watch.leastSeen = share;
                watch.leastSeenFrame = f;
                watch.leastSeenPhone = phone.name;
            }
            bool hidden = share < kLeastSeen;
            watch.hidden += hidden;
            // One picture where she starts to be hidden, not one for every frame after.
            if (hidden && !hiddenBefore[p] && watch.pictures.size() < kPicturesPerLevel) {
                int w = kWidth * kPictureScale, h = phone.height * kPictureScale;
                renderer.draw(world, w, h, {});
                gl.read(w, h);
                char name[96];
                std::snprintf(name, sizeof name, "she-is-seen-level%d-frame%d-%dx%d", level, f, w, h);
                char line[64];
                std::snprintf(line, sizeof line, "frame %d, %s: %.0f%% of her seen, ", f, phone.name, share * 100.0);
                watch.pictures.push_back(line + writePicture(gl, w, h, name + std::string(".png")));
                // And its key: red where she shows, green where she would without what hides her.
                renderer.drawKey(world, w, h, her);
                gl.read(w, h);
                writePicture(gl, w, h, name + std::string("-key.png"));
                renderer.drawKey(world, kWidth, kTallest, her);
                gl.read(kWidth, kTallest); // for the other phone's share
            }
            hiddenBefore[p] = hidden;
        }
        if (off && watch.offScreen++ == 0) watch.firstOffScreen = f;
    }
    return watch;
}

class SheIsSeen : public testing::TestWithParam<int> {};

TEST_P(SheIsSeen, OnEveryFrameFromTheTapToTheFinish) {
    int level = GetParam();
    Watch watch = watchLevel(level);
    ASSERT_GT(watch.frames, 600) << "the script reaches the finish";
    EXPECT_EQ(watch.offScreen, 0) << "level " << level << ": her box leaves the screen first at frame "
                                  << watch.firstOffScreen;
    char least[96];
    std::snprintf(least, sizeof least, "level %d: least seen %.0f%% of her, at frame %d (%s)", level,
                  watch.leastSeen * 100.0, watch.leastSeenFrame, watch.leastSeenPhone);
    std::string pictures;
    for (const std::string& p : watch.pictures) pictures += "\n  " + p;
    EXPECT_EQ(watch.hidden, 0) << least << "; " << watch.hidden << " frames of a phone show less than half of her"
                               << pictures;
    std::printf("%s, in %d frames\n", least, watch.frames);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SheIsSeen, testing::ValuesIn(testing_support::shippedLevels()),
                         testing_support::levelCaseName);

} // namespace
