// Boxes and spheres of the debug view, broken into lines.
#include "platform/DebugDraw.hpp"

#include <cmath>

namespace eng {

// Reduces debug shapes to straight segments and hands each one to line(), which appends it to the
// shared list: a box becomes its 12 edges after `space` has moved the corners, and a sphere
// becomes two closed loops of 24 chords.
void DebugDraw::box(const Vec3& centre, const Vec3& size, const Vec4& color, const Mat4& space) {
    Vec3 h = size * 0.5f;
    Vec3 p[8];
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = Vec3(space * Vec4(centre + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1.0f));
    // The corners of an edge differ in one index bit: four edges along x, then four along y, then
    // four along z.
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (auto& e : edges) line(p[e[0]], p[e[1]], color);
}

void DebugDraw::sphere(const Vec3& centre, float radius, const Vec4& color) {
    constexpr int kSegments = 24;
    constexpr float kTwoPi = 6.28318530717958647692f;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(kSegments),
              a1 = a0 + kTwoPi / static_cast<float>(kSegments);
        line(centre + radius * Vec3(std::cos(a0), 0, std::sin(a0)),
             centre + radius * Vec3(std::cos(a1), 0, std::sin(a1)), color);
        line(centre + radius * Vec3(std::cos(a0), std::sin(a0), 0),
             centre + radius * Vec3(std::cos(a1), std::sin(a1), 0), color);
    }
}

} // namespace eng
