// The overlay shader draws every 2D shape from signed distances, so panels, hearts and the hand
// need no picture files and stay sharp at any size.
#include "render/OverlayBatch.hpp"

#include <cmath>

namespace render {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aPosUv.zw;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosUv.xy / uScreen * 2.0 - 1.0, aShape.w, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uFont;
out vec4 outColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float heart(vec2 p) {
    // A square turned 45 degrees with a circle on each upper edge, fitted to a unit box.
    float h = 0.29;
    vec2 q = p + vec2(0.0, 0.146 * h);
    float square = roundedBox(vec2(q.x + q.y, q.y - q.x) * 0.7071, vec2(h), 0.0);
    float left = length(q - vec2(-0.7071 * h, 0.7071 * h)) - h;
    float right = length(q - vec2(0.7071 * h, 0.7071 * h)) - h;
    return min(square, min(left, right));
}
void main() {
    int shape = int(vShape.x + 0.5);
    vec2 size = vShape.yz;
    vec2 p = (vUv - 0.5) * size;           // pixels from the centre
    float aa = 1.0;
    float d;
    if (shape == 4) {
        float a = texture(uFont, vUv).r;
        outColor = vec4(vColor.rgb, vColor.a * a);
        return;
    } else if (shape == 0) {
        d = roundedBox(p, size * 0.5, 0.0);
    } else if (shape == 1) {
        d = roundedBox(p, size * 0.5, min(size.x, size.y) * 0.22);
    } else if (shape == 2) {
        d = length(p) - min(size.x, size.y) * 0.5;
    } else if (shape == 3) {
        float s = min(size.x, size.y);
        d = heart(p / s) * s;
    } else if (shape == 5) {
        // A hand: palm, a raised finger and a thumb.
        float s = min(size.x, size.y);
        vec2 q = p / s;
        float palm = roundedBox(q - vec2(0.0, -0.18), vec2(0.22, 0.2), 0.1);
        float finger = roundedBox(q - vec2(-0.08, 0.18), vec2(0.07, 0.25), 0.07);
        float thumb = roundedBox(q - vec2(0.24, -0.1), vec2(0.06, 0.14), 0.06);
        d = min(palm, min(finger, thumb)) * s;
    } else if (shape == 6) {
        float r = min(size.x, size.y) * 0.5;
        d = abs(length(p) - r * 0.8) - r * 0.15;
    } else {
        float r = min(size.x, size.y) * 0.5;
        float a = atan(p.y, p.x);
        float k = 0.55 + 0.45 * cos(5.0 * a);
        d = length(p) - r * k;
    }
    float alpha = clamp(0.5 - d / aa, 0.0, 1.0);
    outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";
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
    return Shape::RoundedRect;
}

void OverlayBatch::init(const FontAtlas& font) {
    font_ = &font;
    program_ = buildProgram(kVertex, kFragment, "overlay");
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uFont_ = glGetUniformLocation(program_, "uFont");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(i * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().empty() ? nullptr : font.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void OverlayBatch::begin(float width, float height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    depth_ = 0.0f;
    keyColor_.reset();
}

void OverlayBatch::quad(glm::vec2 c, glm::vec2 size, glm::vec4 col, Shape shape, float angle) {
    if (col.w <= 0.001f || size.x <= 0.0f || size.y <= 0.0f) return;
    if (keyColor_) col = glm::vec4(*keyColor_, col.w);
    float cs = std::cos(angle), sn = std::sin(angle);
    auto corner = [&](float u, float v) {
        glm::vec2 o((u - 0.5f) * size.x, (v - 0.5f) * size.y);
        glm::vec2 p = c + glm::vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs);
        return Vertex{p.x,    p.y,    u,     v, col.x, col.y, col.z, col.w, float(static_cast<int>(shape)),
                      size.x, size.y, depth_};
    };
    Vertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
    push(a);
    push(b);
    push(cc);
    push(a);
    push(cc);
    push(d);
}

void OverlayBatch::text(std::string_view s, glm::vec2 anchor, float pixelHeight, glm::vec4 col, int align) {
    if (!font_ || s.empty() || col.w <= 0.001f) return;
    if (keyColor_) col = glm::vec4(*keyColor_, col.w);
    float w = font_->measure(s, pixelHeight);
    glm::vec2 origin = anchor;
    if (align == 0)
        origin.x -= w * 0.5f;
    else if (align > 0)
        origin.x -= w;
    glyphs_.clear();
    font_->layout(s, origin, pixelHeight, glyphs_);
    float shape = float(static_cast<int>(Shape::Text));
    for (auto& g : glyphs_) {
        Vertex a{g.p0.x, g.p0.y, g.uv0.x, g.uv0.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        Vertex b{g.p1.x, g.p0.y, g.uv1.x, g.uv0.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        Vertex c{g.p1.x, g.p1.y, g.uv1.x, g.uv1.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        Vertex d{g.p0.x, g.p1.y, g.uv0.x, g.uv1.y, col.x, col.y, col.z, col.w, shape, 1, 1, depth_};
        push(a);
        push(b);
        push(c);
        push(a);
        push(c);
        push(d);
    }
}

int OverlayBatch::flush() {
    trianglesSent_ = static_cast<long>(vertices_.size() / 3);
    if (vertices_.empty()) return 0;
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
    glUseProgram(program_);
    glUniform2f(uScreen_, width_, height_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(uFont_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    if (depthTested_) glDepthMask(GL_TRUE);
    vertices_.clear();
    return 1;
}

} // namespace render
