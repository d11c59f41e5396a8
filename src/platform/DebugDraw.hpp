// What the debug view draws: lines, wire boxes and wire spheres in world space, gathered from
// the components' const debugDraw() hooks each frame the view is on. The renderer draws the
// lines; it knows nothing of the classes that added them.
#pragma once
#include <vector>

#include "platform/Math.hpp"

namespace eng {

class DebugDraw {
public:
    struct Line {
        Vec3 a, b;
        Vec4 color;
    };

    void clear() { lines_.clear(); }
    void line(const Vec3& a, const Vec3& b, const Vec4& color) { lines_.push_back({a, b, color}); }
    // A box of that size about centre, both in the space of `space` (world space by default).
    void box(const Vec3& centre, const Vec3& size, const Vec4& color, const Mat4& space = Mat4(1.0f));
    // Two great circles (in the xz and xy planes) of a sphere in world space.
    void sphere(const Vec3& centre, float radius, const Vec4& color);

    // Everything added since the last clear, in the order it was added.
    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

} // namespace eng
