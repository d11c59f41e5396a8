// The overlay's quads in painter's order, drawn in runs by the cheapest shader that draws them.
#include "render/OverlayBatch.hpp"

#include <cmath>

#include "render/OverlayShaders.hpp"

namespace render {

namespace {
// Up to about a button's size the full shader's extra cost is less than another draw's: small
// plain quads next to figures (a count beside a heart, circles among star sparks) share their run.
constexpr float kSmallQuadArea = 180.0f * 180.0f;

// The shapes that need the full program. Text and rings are not among them, so they can run on the
// plain one.
bool isFigure(Shape shape) { return shape == Shape::Heart || shape == Shape::Hand || shape == Shape::Star; }
} // namespace

Shape shapeOf(eng::SpriteShape sprite) {
    switch (sprite) {
        case eng::SpriteShape::Rect:
            return Shape::Rect;
        case eng::SpriteShape::RoundedRect:
            return Shape::RoundedRect;
        case eng::SpriteShape::Circle:
            return Shape::Circle;
        case eng::SpriteShape::Ring:
            return Shape::Ring;
        case eng::SpriteShape::Heart:
            return Shape::Heart;
        case eng::SpriteShape::Hand:
            return Shape::Hand;
        case eng::SpriteShape::Star:
            return Shape::Star;
    }
    // Reached only by a value outside the cases above.
    return Shape::RoundedRect;
}

void OverlayBatch::init(const FontAtlas& font, FloatPrecision precision) {
    // Both started before either is asked for, so the driver builds them side by side.
    PendingProgram pending[2] = {startProgram(kOverlayVertex, overlayFragment(false).c_str(), precision),
                                 startProgram(kOverlayVertex, overlayFragment(true).c_str(), precision)};
    // The index is the meaning: 0 is the plain program, 1 the full one, and flush picks by the
    // same rule.
    for (size_t full = 0; full < 2; ++full) {
        Program& p = programs_[full];
        p.id = finishProgram(pending[full], full ? "overlay figures" : "overlay");
        p.screen = glGetUniformLocation(p.id, "uScreen");
        p.font = glGetUniformLocation(p.id, "uFont");
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The atlas has one byte per pixel, and GL's default of 4 would read rows of a width not
    // divisible by 4 askew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().empty() ? nullptr : font.pixels().data());
    // There are no mipmaps, and GL's default minifying filter needs them: without this the texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    makeVertexArray(font);
}

// Copies only the GL names, while the vertex array and buffer are this batch's own, so both can be
// queued at once. An uninitialised other has a null font_, which is dereferenced here.
void OverlayBatch::initLike(const OverlayBatch& other) {
    programs_ = other.programs_;
    texture_ = other.texture_;
    makeVertexArray(*other.font_);
}

void OverlayBatch::makeVertexArray(const FontAtlas& font) {
    // Kept as a pointer, so the font must outlive the batch.
    font_ = &font;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Three attributes of four floats cover Vertex exactly: x y u v, then the colour, then shape,
    // w, h, depth. A field added to Vertex must be added here and in the shaders. The buffer has
    // to be bound first, since each pointer call records the one bound at that moment.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(i * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
}

// Depth and key colour go back to their defaults, so set them after this call; the depth test
// setting stays. placed_ is cleared here and not in flush, so the texts can still be read once
// drawn.
void OverlayBatch::begin(float width, float height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    runs_.clear();
    placed_.clear();
    depth_ = 0.0f;
    keyColor_.reset();
}

void OverlayBatch::startQuad(Shape shape, float area) {
    bool full = isFigure(shape);
    auto first = static_cast<GLint>(vertices_.size());
    bool small = area <= kSmallQuadArea;
    if (!runs_.empty()) {
        // Example, with a limit of 32400: a plain 100 x 100 quad and then a heart make one full
        // run. Four such quads add up to 40000, so a heart after them starts a new run. Only the
        // newest run is ever extended, which keeps painter's order.
        Run& last = runs_.back();
        // The full shader draws plain quads too: a small one joins a run of figures, and a run of
        // small plain quads becomes one when a figure follows.
        if (full && !last.full && last.area <= kSmallQuadArea) last.full = true;
        if (last.full == full || (last.full && small)) {
            last.count += 6;
            last.area += area;
            return;
        }
    }
    runs_.push_back({full, first, 6, area});
}

void OverlayBatch::quad(glm::vec2 c, glm::vec2 size, glm::vec4 col, Shape shape, float angle) {
    // Nothing would show, so no vertices or run are made.
    if (col.w <= 0.001f || size.x <= 0.0f || size.y <= 0.0f) return;
    if (keyColor_) col = glm::vec4(*keyColor_, col.w);
    float cs = std::cos(angle), sn = std::sin(angle);
    // Turns the corner's offset about the centre, counter-clockwise as y points up: in a 40 x 20
    // quad turned a quarter, corner (1, 1) moves from (20, 10) to (-10, 20). u and v are left
    // unturned, so the shape turns with its quad.
    auto corner = [&](float u, float v) {
        glm::vec2 o((u - 0.5f) * size.x, (v - 0.5f) * size.y);
        glm::vec2 p = c + glm::vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs);
        return Vertex{p.x,    p.y,    u,     v, col.x, col.y, col.z, col.w, float(static_cast<int>(shape)),
                      size.x, size.y, depth_};
    };
    Vertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
    // Must come before the pushes, as a new run takes the current vertex count as its first
    // vertex.
    startQuad(shape, size.x * size.y);
    push(a);
    push(b);
    push(cc);
    push(a);
    push(cc);
    push(d);
}

void OverlayBatch::text(std::string_view s, glm::vec2 anchor, float pixelHeight, glm::vec4 col, int align,
                        bool placed) {
    if (!font_ || s.empty() || col.w <= 0.001f) return;
    if (keyColor_) col = glm::vec4(*keyColor_, col.w);
    float w = font_->measure(s, pixelHeight);
    glm::vec2 origin = anchor;
    // For a text 100 wide at x = 300, centring starts it at 250 and right alignment at 200; a
    // negative align leaves the anchor as the start.
    if (align == 0)
        origin.x -= w * 0.5f;
    else if (align > 0)
        origin.x -= w;
    glyphs_.clear();
    font_->layout(s, origin, pixelHeight, glyphs_);
    float shape = float(static_cast<int>(Shape::Text));
    if (placed && !glyphs_.empty()) {
        // The box grows over both corners of each glyph, taking min and max of the two so that
        // either may be the lower. The colour stored is the key colour in a keyed frame.
        PlacedText p{glm::min(glyphs_[0].p0, glyphs_[0].p1), glm::max(glyphs_[0].p0, glyphs_[0].p1), col};
        for (auto& g : glyphs_) {
            p.min = glm::min(p.min, glm::min(g.p0, g.p1));
            p.max = glm::max(p.max, glm::max(g.p0, g.p1));
        }
        placed_.push_back(p);
    }
    for (auto& g : glyphs_) {
        Vertex a{g.p0.x, g.p0.y, g.uv0.x, g.uv0.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        Vertex b{g.p1.x, g.p0.y, g.uv1.x, g.uv0.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        Vertex c{g.p1.x, g.p1.y, g.uv1.x, g.uv1.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        Vertex d{g.p0.x, g.p1.y, g.uv0.x, g.uv1.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        // Each glyph is weighed by its own area, so small letters after a heart join its run while
        // a very large one may start a plain run.
        startQuad(Shape::Text, (g.p1.x - g.p0.x) * (g.p1.y - g.p0.y));
        push(a);
        push(b);
        push(c);
        push(a);
        push(c);
        push(d);
    }
}

int OverlayBatch::flush() {
    // Set before the early return, so an empty flush reports 0 and not the last count.
    trianglesSent_ = static_cast<long>(vertices_.size() / 3);
    if (vertices_.empty()) return 0;
    int calls = 0;
    if (depthTested_) {
        // Tested against the 3D pass but not written: labels hide behind what stands in front
        // of them and never hide one another.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    const Program* current = nullptr;
    // Runs go in queue order, since blending needs what lies behind drawn first. The screen size
    // is set again in each flush because batches made with initLike share these programs and may
    // have another size.
    for (const Run& run : runs_) {
        const Program& p = programs_[run.full ? 1 : 0];
        if (&p != current) {
            current = &p;
            glUseProgram(p.id);
            glUniform2f(p.screen, width_, height_);
            glUniform1i(p.font, 0);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++calls;
    }
    glBindVertexArray(0);
    // With depth writes left off, a later clear of the depth buffer would do nothing.
    if (depthTested_) glDepthMask(GL_TRUE);
    // A second flush with nothing queued in between draws nothing.
    vertices_.clear();
    runs_.clear();
    return calls;
}

} // namespace render
