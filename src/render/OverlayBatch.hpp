// All 2D drawing of a frame (panels, buttons, icons, text, debug text) in one vertex buffer, in
// painter's order: each quad carries its shape. Consecutive quads that one shader draws share a
// draw call; the figures (heart, hand, star) have a costlier shader, so they start a new one.
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Image.hpp"
#include "render/FontAtlas.hpp"
#include "render/Gl.hpp"

namespace render {

// Where a text of the last frame was drawn (pixels, origin bottom left) and its fill: for
// tests that check what a player can read.
struct PlacedText {
    glm::vec2 min, max;
    glm::vec4 color;
};

enum class Shape : int { Rect = 0, RoundedRect = 1, Circle = 2, Heart = 3, Text = 4, Hand = 5, Ring = 6, Star = 7 };

// The overlay shape that draws an image's sprite.
Shape shapeOf(eng::SpriteShape sprite);

class OverlayBatch {
public:
    void init(const FontAtlas& font, FloatPrecision precision = FloatPrecision::Medium);
    // Another batch with the same shaders and font texture, built once for both (each shader
    // built costs the page's first frame): other must be initialised and outlive this one.
    void initLike(const OverlayBatch& other);
    void begin(float width, float height);
    // A batch of things placed in the 3D world (labels, sparks): tested against the depth the
    // 3D pass left. Off by default: the overlay is drawn over everything.
    void setDepthTested(bool on) { depthTested_ = on; }
    // In a keyed frame every quad and glyph is queued in this colour, keeping its own alpha:
    // what covers a pixel at least half hides what is behind it. Cleared by begin().
    void setKeyColor(glm::vec3 color) { keyColor_ = color; }
    // Clip-space depth (-1 near .. 1 far) of the quads and text queued from now on.
    void setDepth(float ndcDepth) { depth_ = ndcDepth; }
    // A quad centred at centre (pixels), size in pixels, rotated by angle radians.
    void quad(glm::vec2 centre, glm::vec2 size, glm::vec4 color, Shape shape, float angle = 0.0f);
    // Text with its baseline centre, left or right at anchor (align -1 left, 0 centre, 1 right).
    // A text's own shadow is not placed (listed in placedTexts()).
    void text(std::string_view text, glm::vec2 anchor, float pixelHeight, glm::vec4 color, int align = 0,
              bool placed = true);
    // The texts queued since begin(), in order.
    const std::vector<PlacedText>& placedTexts() const { return placed_; }
    // Draws everything queued since begin(); returns the number of draw calls made.
    int flush();
    long lastTriangles() const { return trianglesSent_; } // by the last flush
    const FontAtlas* font() const { return font_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float shape, w, h, depth;
    };
    // Consecutive vertices drawn by one program.
    struct Run {
        bool full;
        GLint first;
        GLsizei count;
        float area; // pixels covered
    };
    struct Program {
        GLuint id = 0;
        GLint screen = -1, font = -1;
    };
    void makeVertexArray(const FontAtlas& font);
    // Called before a quad's six vertices are pushed: extends the last run or starts one.
    void startQuad(Shape shape, float area);
    void push(const Vertex& v) { vertices_.push_back(v); }
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    long trianglesSent_ = 0;
    std::vector<GlyphQuad> glyphs_;
    std::vector<PlacedText> placed_; // reused: no allocation per frame once grown
    const FontAtlas* font_ = nullptr;
    std::array<Program, 2> programs_; // plain shapes, then every shape
    GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
    float width_ = 1, height_ = 1;
    float depth_ = 0.0f;
    bool depthTested_ = false;
    std::optional<glm::vec3> keyColor_;
};

} // namespace render
