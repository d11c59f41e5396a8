// Blob shadows: one soft grey blob per thing, however many meshes it is made of (a blob per
// mesh stacked her dozen parts to black); separate things keep their own; the set casts none.
#include <gtest/gtest.h>

#include "render/ShadowBlobs.hpp"
#include "render/SmallScene.hpp"

namespace {

using render::ShadowBlob;
using render_test::SmallScene;

TEST(ShadowBlobs, ThePartsOfOneThingShareABlobAndSeparateThingsKeepTheirOwn) {
    struct Case {
        const char* what;
        std::vector<ShadowBlob> parts;
        std::vector<ShadowBlob> blobs;
    } cases[] = {
        {"her head, arms, legs and gown",
         {{{0, 0}, 0.13f}, {{-0.2f, 0}, 0.047f}, {{0.2f, 0}, 0.047f}, {{-0.09f, 0}, 0.07f}, {{0, 0}, 0.43f}},
         {{{0, 0}, 0.43f}}},
        {"a gate: two posts, then the bar across them and the display",
         {{{-1.1f, 0}, 0.088f}, {{1.1f, 0}, 0.088f}, {{0, 0}, 1.32f}, {{0, 0.02f}, 1.1f}},
         {{{0, 0}, 1.32f}}},
        {"two people three units apart",
         {{{0, 0}, 0.13f}, {{0, 0}, 0.43f}, {{3, 0}, 0.13f}, {{3, 0}, 0.43f}},
         {{{0, 0}, 0.43f}, {{3, 0}, 0.43f}}},
        {"a row of seats side by side",
         {{{0, 0}, 0.5f}, {{1, 0}, 0.5f}, {{2, 0}, 0.5f}},
         {{{0, 0}, 0.5f}, {{1, 0}, 0.5f}, {{2, 0}, 0.5f}}},
        {"a flower pot beside a backdrop's long hem, either way round",
         {{{5, 2}, 0.33f}, {{0, 0}, 49.5f}, {{-5, 2}, 0.33f}},
         {{{5, 2}, 0.33f}, {{0, 0}, 49.5f}, {{-5, 2}, 0.33f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ShadowBlob> blobs;
        for (const ShadowBlob& part : c.parts) render::addShadowBlob(blobs, part);
        ASSERT_EQ(blobs.size(), c.blobs.size());
        for (std::size_t i = 0; i < blobs.size(); ++i) {
            EXPECT_NEAR(blobs[i].centre.x, c.blobs[i].centre.x, 0.01f);
            EXPECT_NEAR(blobs[i].centre.y, c.blobs[i].centre.y, 0.01f);
            EXPECT_NEAR(blobs[i].radius, c.blobs[i].radius, 0.01f);
        }
    }
    // Only the last few blobs are looked at: the parts of one thing are queued together.
    std::vector<ShadowBlob> blobs{{{0, 0}, 0.43f}};
    for (int i = 1; i <= 8; ++i) render::addShadowBlob(blobs, {{3.0f * float(i), 0}, 0.43f});
    render::addShadowBlob(blobs, {{0, 0}, 0.13f});
    EXPECT_EQ(blobs.size(), 10u);
}

TEST(RenderShadow, StackedPartsDrawOneSoftBlobAndTheSetCastsNone) {
    SmallScene s;
    // The camera looks down at the ground before it; nothing but the grey sky is drawn there,
    // so what the shadows leave of it is plain. Twelve balls hang over Spot, out of the view,
    // and so does a board four units wide (another thing); a backdrop's long hem lies farther on.
    std::string balls;
    for (int i = 0; i < 12; ++i)
        balls += R"(, {"name": "Ball)" + std::to_string(i) + R"(", "position": [0, )" + std::to_string(4.6 + 0.1 * i) +
            R"(, 3], "scale": [0.4, 0.4, 0.4], "components": [{"class": "MeshRenderer", "mesh": "sphere"}]})";
    ASSERT_TRUE(s.draw(R"([
      {"name": "Cam", "tag": "MainCamera", "position": [0, 2.3, 10], "rotation": [25, 180, 0],
       "components": [{"class": "Camera", "backgroundColor": [0.8, 0.8, 0.8, 1]}]},
      {"name": "Spot", "position": [0, 0, 3]},
      {"name": "Away", "position": [3.5, 0, 3]},
      {"name": "Board", "position": [0, 5.8, 3], "scale": [4, 0.2, 0.3],
       "components": [{"class": "MeshRenderer", "mesh": "cube"}]},
      {"name": "Hem", "position": [0, 0.15, -9], "scale": [90, 0.3, 0.3],
       "components": [{"class": "MeshRenderer", "mesh": "cube"}]})" +
                       balls + "]"));
    const float sky = 0.8f * 255.0f, blob = 1.0f - 0.35f;
    auto away = s.gl.at(s.screenOf("Away").x, s.screenOf("Away").y);
    auto spot = s.gl.at(s.screenOf("Spot").x, s.screenOf("Spot").y);
    EXPECT_NEAR(away.r, sky, 4.0f) << "no blob from the hem";
    EXPECT_NEAR(spot.r, sky * blob * blob, 10.0f) << "one blob for the twelve balls, over the board's";
}

} // namespace
