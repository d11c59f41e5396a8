/*
 * Holds the GLSL for the overlay's quads: one vertex shader, and a fragment shader put together
 * from a shared head and one of two main functions. The vertex stage turns pixel positions into
 * clip space and passes on the shape number, the size in pixels and a box worked out once per
 * vertex. The fragment stage measures a signed distance from these, or samples the font for text,
 * and multiplies the colour's alpha by the resulting coverage.
 */
#include "render/OverlayShaders.hpp"

#include <string>

namespace render {

// Shape numbers: 0 rect, 1 rounded rect, 2 circle, 3 heart, 4 text, 5 hand, 6 ring, 7 star.
// The boxes (0, 1, 2, 6) are one rounded box each, its half size and corner radius worked out
// per vertex; a ring is a band around a circle.
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vP;
out vec4 vColor;
flat out vec4 vBox;
flat out vec4 vShape;
void main() {
    float shape = aShape.x;
    vec2 size = aShape.yz;
    float m = min(size.x, size.y);
    bool round = abs(shape - 2.0) < 0.5 || abs(shape - 6.0) < 0.5;
    bool ring = abs(shape - 6.0) < 0.5;
    float radius = round ? m * 0.5 : (abs(shape - 1.0) < 0.5 ? m * 0.22 : 0.0);
    vBox = vec4(round ? vec2(m * 0.5) : size * 0.5, radius, ring ? 1.0 : 0.0);
    vUv = aPosUv.zw;
    vP = (aPosUv.zw - 0.5) * size; // pixels from the centre
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosUv.xy / uScreen * 2.0 - 1.0, aShape.w, 1.0);
}
)";

namespace {
const char* const kFragmentHead = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec2 vP;
in vec4 vColor;
flat in vec4 vBox;
flat in vec4 vShape;
uniform sampler2D uFont;
out vec4 outColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// Coverage of a plain shape: a glyph from the font, or a box with a one-pixel soft edge.
float plainAlpha() {
    float d = roundedBox(vP, vBox.xy, vBox.z);
    float m = min(vShape.y, vShape.z);
    d = vBox.w > 0.5 ? abs(d + 0.1 * m) - 0.075 * m : d;
    float box = clamp(0.5 - d, 0.0, 1.0);
    return vShape.x > 3.5 && vShape.x < 4.5 ? texture(uFont, vUv).r : box;
}
)";

// Knows only what plainAlpha covers. A heart, hand or star drawn with it would come out as a plain
// rectangle, because the vertex stage gives those shapes a box with radius 0.
const char* const kPlainMain = R"(
void main() {
    outColor = vec4(vColor.rgb, vColor.a * plainAlpha());
}
)";

// Heart and hand are laid out in units of the quad's shorter side, so their distances are
// multiplied by s to get back to pixels before the edge is softened. The star compares the
// distance from the centre with a radius that swings five times round between 0.1 and 1 of r: for
// s = 100, tips at 50 pixels and notches at 5.
const char* const kFullMain = R"(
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
    float s = min(vShape.y, vShape.z);
    vec2 q = vP / s;
    float alpha;
    if (shape == 3) {
        alpha = clamp(0.5 - heart(q) * s, 0.0, 1.0);
    } else if (shape == 5) {
        // A hand: palm, a raised finger and a thumb.
        float palm = roundedBox(q - vec2(0.0, -0.18), vec2(0.22, 0.2), 0.1);
        float finger = roundedBox(q - vec2(-0.08, 0.18), vec2(0.07, 0.25), 0.07);
        float thumb = roundedBox(q - vec2(0.24, -0.1), vec2(0.06, 0.14), 0.06);
        alpha = clamp(0.5 - min(palm, min(finger, thumb)) * s, 0.0, 1.0);
    } else if (shape == 7) {
        float r = s * 0.5;
        float k = 0.55 + 0.45 * cos(5.0 * atan(vP.y, vP.x));
        alpha = clamp(0.5 - (length(vP) - r * k), 0.0, 1.0);
    } else {
        alpha = plainAlpha();
    }
    outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

} // namespace

// The head has to come first: it opens with the #version line and defines the functions both mains
// call.
std::string overlayFragment(bool figures) { return std::string(kFragmentHead) + (figures ? kFullMain : kPlainMain); }

} // namespace render
