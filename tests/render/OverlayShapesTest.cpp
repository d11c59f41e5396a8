// Every overlay shape covers what it should whichever shader draws it (the plain one for text
// and boxes, the full one for figures and the small quads beside them), in painter's order.
#include <gtest/gtest.h>

#include "render/FontAtlas.hpp"
#include "render/GlHarness.hpp"
#include "render/OverlayBatch.hpp"

namespace {

using render::Shape;
using render_test::GlHarness;

TEST(RenderOverlay, EachShapeCoversItsOwnPixelsInPaintersOrder) {
    GlHarness gl(200, 200);
    render::FontAtlas font; // shapes need no glyphs
    render::OverlayBatch overlay;
    overlay.init(font);
    struct Case {
        Shape shape;
        glm::vec2 at; // offset from the centre in sizes
        bool covered;
    };
    const Case cases[] = {
        {Shape::Rect, {0.48f, 0.48f}, true},         {Shape::RoundedRect, {0.0f, 0.0f}, true},
        {Shape::RoundedRect, {0.48f, 0.48f}, false}, {Shape::Circle, {0.3f, 0.0f}, true},
        {Shape::Circle, {0.4f, 0.4f}, false},        {Shape::Ring, {0.0f, 0.0f}, false},
        {Shape::Ring, {0.4f, 0.0f}, true},           {Shape::Heart, {0.0f, 0.0f}, true},
        {Shape::Heart, {0.0f, 0.45f}, false},        {Shape::Star, {0.0f, 0.0f}, true},
        {Shape::Star, {0.4f, 0.4f}, false},          {Shape::Hand, {0.0f, -0.2f}, true},
    };
    for (const Case& c : cases) {
        glViewport(0, 0, 200, 200);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay.begin(200, 200);
        overlay.quad({100, 100}, {100, 100}, {1, 1, 1, 1}, c.shape);
        overlay.flush();
        gl.read();
        bool covered = gl.at(100 + c.at.x * 100, 100 + c.at.y * 100).r > 128;
        EXPECT_EQ(covered, c.covered) << "shape " << static_cast<int>(c.shape) << " at " << c.at.x << "," << c.at.y;
    }
    // A panel, a heart on it (another shader) and a panel over the heart's right half.
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.begin(200, 200);
    overlay.quad({100, 100}, {200, 200}, {0, 0, 1, 1}, Shape::Rect);
    overlay.quad({100, 100}, {100, 100}, {1, 0, 0, 1}, Shape::Heart);
    overlay.quad({150, 100}, {100, 200}, {0, 1, 0, 1}, Shape::Rect);
    overlay.flush();
    gl.read();
    EXPECT_GT(gl.at(80, 100).r, 200) << "the heart over the first panel";
    EXPECT_GT(gl.at(120, 100).g, 200) << "the second panel over the heart";
    EXPECT_GT(gl.at(10, 10).b, 200) << "the first panel";
}

} // namespace
