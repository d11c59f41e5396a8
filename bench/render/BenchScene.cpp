/*
 * Builds the benchmark scene as JSON and moves it along by frame number. A fixed-seed generator
 * picks the lanes and everything else is computed from loop indices, so each build gives the same
 * objects. The two public functions are tied together by object names: the builder names the
 * camera, player and score text, and the per-frame function finds them again by those names,
 * skipping those that the empty scene lacks. Load the built objects into the world before
 * advancing it.
 */
#include "BenchScene.hpp"

#include <cmath>
#include <cstdio>

#include "platform/Text.hpp"

namespace render_bench {

namespace {
using nlohmann::json;

// The peer's fixed random sequence, so the lanes match box for box.
struct Lcg {
    unsigned state = 12345u;
    float next() {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives a
        // value from 0 up to but never reaching 1, so next() * 3 always truncates to 0, 1 or 2.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Red, green and blue are given as 0 to 255 and scaled to 0 to 1; alpha is already 0 to 1 and
// passes through unscaled.
json rgb(float r, float g, float b, float a = 1.0f) { return json::array({r / 255.0f, g / 255.0f, b / 255.0f, a}); }

json meshObject(const char* name, const char* mesh, json position, json scale, json color) {
    return {{"name", name},
            {"position", std::move(position)},
            {"scale", std::move(scale)},
            {"components", json::array({{{"class", "MeshRenderer"}, {"mesh", mesh}, {"color", std::move(color)}}})}};
}

json rect(const char* name, json anchor, json at, json size, json color) {
    return {{"name", name},
            {"components",
             json::array({{{"class", "RectTransform"},
                           {"anchor", std::move(anchor)},
                           {"anchoredPosition", std::move(at)},
                           {"size", std::move(size)}},
                          {{"class", "Image"}, {"color", std::move(color)}, {"raycastTarget", false}}})}};
}

constexpr float kTrackLength = 600.0f;
// The camera looks from 6 up and 9 behind the player at 1 up and 8 ahead.
const float kPitchDegrees = std::atan2(5.0f, 17.0f) * 180.0f / 3.14159265f;
} // namespace

json benchSceneObjects(bool empty) {
    json objects = json::array();
    objects.push_back(
        {{"name", "Cam"},
         {"tag", "MainCamera"},
         {"position", {0, 6, -9}},
         {"rotation", {kPitchDegrees, 0, 0}},
         {"components",
          json::array({{{"class", "Camera"}, {"fieldOfView", 60}, {"backgroundColor", rgb(135, 206, 235)}}})}});
    if (!empty) {
        const json palette[] = {rgb(230, 41, 55), rgb(0, 121, 241),   rgb(0, 228, 48),
                                rgb(255, 161, 0), rgb(200, 122, 255), rgb(130, 130, 130)};
        // One generator serves both loops, one draw per object: the boxes take the first 300
        // values and the hearts the next 60. An extra draw or a changed order would shift every
        // later lane.
        Lcg rng;
        // Its x runs to the left of a camera looking along +z, ours to the right: lanes are mirrored.
        // Our plane mesh is a 10 x 10 tile.
        objects.push_back(
            meshObject("Ground", "plane", {0, 0, kTrackLength / 2}, {0.8f, 1, kTrackLength / 10}, rgb(200, 190, 170)));
        for (int i = 0; i < 300; ++i) {
            // Even spacing that keeps clear of both ends of the track: the first box is at z = 5,
            // the last at about 593, and the step is about 1.97.
            float z = 5.0f + (kTrackLength - 10.0f) * static_cast<float>(i) / 300.0f;
            // A draw of 0.9 gives 2.7, truncated to 2, less 1 is 1, so the lane is x = -2.5. The
            // three lanes are -2.5, 0 and 2.5.
            float lane = -static_cast<float>(static_cast<int>(rng.next() * 3.0f) - 1) * 2.5f;
            const json& colour = palette[i % 6];
            // Each box's y is half its height, which stands it on the ground at y = 0. As 6 is a
            // multiple of 3, each kind only ever gets two of the palette's colours.
            switch (i % 3) {
                case 0:
                    objects.push_back(meshObject("Gate", "cube", {lane, 1.5f, z}, {2.2f, 3.0f, 0.3f}, colour));
                    break;
                case 1:
                    objects.push_back(meshObject("Wall", "cube", {lane, 1.0f, z}, {2.0f, 2.0f, 0.6f}, colour));
                    break;
                default:
                    objects.push_back(meshObject("Saw", "cube", {lane, 0.5f, z}, {1, 1, 1}, colour));
                    break;
            }
        }
        for (int i = 0; i < 60; ++i) {
            float z = 8.0f + (kTrackLength - 16.0f) * static_cast<float>(i) / 60.0f;
            float lane = -static_cast<float>(static_cast<int>(rng.next() * 3.0f) - 1) * 2.5f;
            // Our sphere mesh has radius 0.5: radius 0.4 is a scale of 0.8.
            objects.push_back(meshObject("Heart", "sphere", {lane, 1, z}, {0.8f, 0.8f, 0.8f}, rgb(255, 109, 194)));
        }
        objects.push_back(meshObject("Player", "cube", {0, 0.9f, 0}, {0.8f, 1.8f, 0.8f}, rgb(255, 203, 0)));
    }
    // The overlay in the peer's pixels on a 1080 x 1920 screen (top-left origin there; here
    // anchors and centres).
    json canvas = {
        {"name", "Overlay"},
        {"components",
         json::array({{{"class", "Canvas"}, {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0.5}}})},
        {"children", json::array()}};
    auto& kids = canvas["children"];
    // Centre 220 from the left and 400 wide, so the panel spans 20 to 420 across, and 20 to 100
    // down from the top.
    kids.push_back(rect("TopLeft", {0, 1}, {220, -60}, {400, 80}, rgb(0, 0, 0, 0.5f)));
    kids.push_back(rect("TopRight", {1, 1}, {-170, -60}, {300, 80}, rgb(255, 255, 255, 0.6f)));
    kids.push_back(rect("Bottom", {0.5f, 0}, {0, 140}, {1000, 120}, rgb(0, 82, 172, 0.7f)));
    // Its box starts at 240 - 200 = 40, so the left-aligned text begins 20 inside the top-left
    // panel. It comes after the rectangles in the child list.
    kids.push_back(
        {{"name", "Score"},
         {"components",
          json::array(
              {{{"class", "RectTransform"}, {"anchor", {0, 1}}, {"anchoredPosition", {240, -60}}, {"size", {400, 60}}},
               {{"class", "Text"},
                {"text", "Score 0"},
                {"fontSize", 40},
                {"color", rgb(255, 255, 255)},
                {"alignment", "left"}}})}});
    // Moves the canvas out from under the kids reference, so add overlay children before this
    // line.
    objects.push_back(std::move(canvas));
    return objects;
}

// Positions come from the frame number rather than from the previous position, so a given frame
// always shows the same picture: frame 100 puts the player at z = 50, the camera at 41 and the
// score at 1000. Nothing wraps; z reaches the track's end at frame 1200.
void advanceBenchScene(eng::World& world, int frame) {
    float z = static_cast<float>(frame) * 0.5f;
    if (auto* cam = world.find("Cam")) cam->transform().setPosition({0.0f, 6.0f, z - 9.0f});
    if (auto* player = world.find("Player")) player->transform().setPosition({0.0f, 0.9f, z});
    if (auto* score = world.find("Score"))
        if (auto* text = score->getComponent<eng::Text>()) {
            char buf[24]; // fits the string's own buffer: no allocation
            std::snprintf(buf, sizeof buf, "Score %d", frame * 10);
            text->setText(buf);
        }
}

} // namespace render_bench
