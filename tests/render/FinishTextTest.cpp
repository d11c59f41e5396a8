// What a player reads at the end of every shipped level, from frames the real renderer draws
// at a 9:16 phone size on the proof run: on the approach, no 3D sign lies under the run's
// overlay; from "finishstart" until the win panel is up, no two 3D signs overlap and every
// text the game draws (signs and overlay) has a contrast of at least 4.5:1 (relative
// luminance) between its fill and the median of the pixels just around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameComponents.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "player/PlayerManager.hpp"
#include "render/GlHarness.hpp"
#include "render/SceneRenderer.hpp"
#include "screens/LevelSystem.hpp"
#include "support/ReadFile.hpp"
#include "support/ShippedLevels.hpp"

namespace {

using render::PlacedText;
using render_test::GlHarness;

// Plays a level from its stored input script through the real world and renderer, and collects
// what is wrong as strings that the test turns into failures. Frames before victory only have
// their text boxes kept in a rolling window, because only victory tells which frames were the last
// ones. Frames after it are read back and judged at once, for overlap by box and for contrast by
// pixel. Fully faded or mostly hidden texts are left out in both phases.
const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
constexpr int kWidth = 540, kHeight = 960;
constexpr float kMinContrast = 4.5f;
// Run-camera frames before "finishstart" that are checked: every fifth of the last 150, as
// the signs move slowly across the screen there.
constexpr int kApproachFrames = 30, kApproachEvery = 5;

// Undoes the sRGB curve, since luminance is a weighted sum of linear light: a straight line near
// black, a power curve above it.
float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec3 c) { return 0.2126f * channel(c.x) + 0.7152f * channel(c.y) + 0.0722f * channel(c.z); }
// The brighter value goes on top, so argument order does not matter and the result is at least 1.
// White on black gives 1.05 / 0.05 = 21.
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// Clips the box to the frame and asks for half its area. A 100 x 40 box starting at x = -60 shows
// 40 x 40 = 1600 of 4000, under 2000, so it is left out.
bool onScreen(const PlacedText& t) {
    glm::vec2 lo = glm::max(t.min, glm::vec2(0.0f)), hi = glm::min(t.max, glm::vec2(kWidth, kHeight));
    glm::vec2 size = t.max - t.min;
    // A box outside on both axes has two negative extents, whose product would be positive, so
    // this must return before the area test.
    if (hi.x <= lo.x || hi.y <= lo.y || size.y < 4.0f) return false;
    return (hi.x - lo.x) * (hi.y - lo.y) >= 0.5f * size.x * size.y; // most of it
}

// The boxes must share more than a pixel on both axes, so signs that merely touch do not count.
bool overlap(const PlacedText& a, const PlacedText& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 1.0f &&
        std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 1.0f;
}

// The median colour of a ring of pixels just outside the text's box.
glm::vec3 around(const GlHarness& gl, const PlacedText& t) {
    // Luminance is the sorting key and the colour travels with it, so the median is the colour of
    // a real pixel and not a blend of channels.
    std::vector<std::pair<float, glm::vec3>> ring;
    const float gap = 3.0f;
    auto take = [&](float x, float y) {
        // gl.at clamps to the frame, so without this a box at the edge would count border pixels
        // again and again.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        GlHarness::Rgb p = gl.at(x, y);
        glm::vec3 c(float(p.r) / 255.0f, float(p.g) / 255.0f, float(p.b) / 255.0f);
        ring.emplace_back(luminance(c), c);
    };
    for (float x = t.min.x - gap; x <= t.max.x + gap; x += 2.0f) {
        take(x, t.min.y - gap);
        take(x, t.max.y + gap);
    }
    for (float y = t.min.y - gap; y <= t.max.y + gap; y += 2.0f) {
        take(t.min.x - gap, y);
        take(t.max.x + gap, y);
    }
    if (ring.empty()) return glm::vec3(0.5f);
    // Only the middle element has to be in place, so a full sort is not needed. With an even count
    // this is the upper middle: index 5 of 10.
    std::nth_element(ring.begin(), ring.begin() + static_cast<long>(ring.size() / 2), ring.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return ring[ring.size() / 2].second;
}

struct Findings {
    int finishFrames = 0, approachFrames = 0;
    std::vector<std::string> faults;
    void add(const std::string& f) {
        // One fault can last for many frames; the cap keeps the report readable.
        if (faults.size() < 20) faults.push_back(f);
    }
};

std::string describe(const PlacedText& t) {
    std::ostringstream s;
    s << "[" << int(t.min.x) << "," << int(t.min.y) << " " << int(t.max.x) << "," << int(t.max.y) << "]";
    return s.str();
}

// A failed setup returns empty findings, which the frame counts expected by the test then turn
// into a failure.
Findings watchLevel(int level) {
    Findings seen;
    // Creates the GL context, so it comes before the renderer, and being declared first it is also
    // destroyed last.
    GlHarness gl(kWidth, kHeight);
    eng::World world;
    game::setUpWorld(world);
    world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    world.input().setScreenSize({float(kWidth), float(kHeight)});
    world.prefs().setInt("kacincilevel", level);
    std::string error;
    if (!world.loadBuildList(kAssets + "/build.json", &error) || !world.loadScene(0)) return seen;
    render::SceneRenderer renderer;
    if (!renderer.init(&error)) return seen;
    auto script = eng::InputScript::parse(
        testing_support::readFile(kAssets + "/autoplay/level" + std::to_string(level) + ".txt"), &error);
    if (!script) return seen;
    // Frames are kept for the approach check until "finishstart" says which were the last.
    struct Approach {
        std::vector<PlacedText> labels, overlay;
        int frame;
    };
    std::vector<Approach> approach;
    float dt = 1.0f / 60.0f;
    for (int f = 0; f < 4000; ++f) {
        // Input is fed before the world steps, so the frame acts on it; the returned time step
        // carries into the next call.
        dt = script->feed(static_cast<std::uint64_t>(f), world.input(), dt);
        world.frame(dt);
        const auto* flags = PlayerManager::Instance.get();
        const auto* panels = LevelSystem::Instance.get();
        if (!flags || !panels || !flags->gameStart || flags->death) continue;
        const eng::GameObject* winPanel = panels->gameObject().child(1);
        if (winPanel && winPanel->activeInHierarchy()) break; // the win panel is up
        if (!flags->victory && f % kApproachEvery != 0) continue;
        renderer.draw(world, kWidth, kHeight, {});
        if (!flags->victory) {
            // Holds copies, because the next draw replaces the renderer's lists.
            Approach a{renderer.lastLabels(), renderer.lastOverlayTexts(), f};
            // Overlay pictures count as well as its texts: a sign must not lie under either.
            a.overlay.insert(a.overlay.end(), renderer.lastOverlayImages().begin(), renderer.lastOverlayImages().end());
            approach.push_back(std::move(a));
            if (approach.size() > kApproachFrames) approach.erase(approach.begin());
            continue;
        }
        ++seen.finishFrames;
        // The pixels must come from the draw above, before around samples them. Approach frames
        // skip this, as they need boxes only.
        gl.read();
        std::vector<PlacedText> labels;
        for (const PlacedText& t : renderer.lastLabels())
            if (t.color.w >= 0.1f && onScreen(t)) labels.push_back(t);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                if (overlap(labels[i], labels[j]))
                    seen.add("frame " + std::to_string(f) + ": signs overlap " + describe(labels[i]) + " " +
                             describe(labels[j]));
        // Overlay texts join after the overlap check, so from here on they are judged for contrast
        // alone.
        std::vector<PlacedText> texts = labels;
        for (const PlacedText& t : renderer.lastOverlayTexts())
            if (t.color.w >= 0.1f && onScreen(t)) texts.push_back(t);
        for (const PlacedText& t : texts) {
            glm::vec3 bg = around(gl, t);
            // Translucent text is judged as it appears: white at alpha 0.5 over black is mid grey,
            // luminance about 0.214, contrast about 5.3. The cap stops an alpha above 1 from
            // pushing the fill past its own colour.
            glm::vec3 fill = glm::mix(bg, glm::vec3(t.color), std::min(t.color.w, 1.0f));
            float c = contrast(luminance(fill), luminance(bg));
            if (c < kMinContrast) {
                std::ostringstream s;
                s << "frame " << f << ": contrast " << c << " of text " << describe(t) << " fill " << t.color.x << " "
                  << t.color.y << " " << t.color.z << " on " << bg.x << " " << bg.y << " " << bg.z;
                seen.add(s.str());
            }
        }
    }
    for (const Approach& a : approach) {
        ++seen.approachFrames;
        for (const PlacedText& sign : a.labels) {
            if (sign.color.w < 0.1f || !onScreen(sign)) continue;
            for (const PlacedText& o : a.overlay)
                if (overlap(sign, o))
                    seen.add("frame " + std::to_string(a.frame) + ": sign " + describe(sign) + " under the overlay's " +
                             describe(o));
        }
    }
    return seen;
}

class FinishText : public testing::TestWithParam<int> {};

TEST_P(FinishText, SignsKeepClearAndEveryTextReadsOnEveryFrame) {
    Findings seen = watchLevel(GetParam());
    // Together the two counts stop a run that ended early from passing merely because it had no
    // faults.
    EXPECT_GT(seen.finishFrames, 60) << "the proof run reaches the win panel";
    EXPECT_EQ(seen.approachFrames, kApproachFrames);
    for (const std::string& f : seen.faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FinishText, testing::ValuesIn(testing_support::shippedLevels()),
                         testing_support::levelCaseName);

} // namespace
