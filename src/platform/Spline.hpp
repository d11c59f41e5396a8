// A smooth curve through control points (the track): centripetal Catmull-Rom through every
// point, measured once into an arc-length table so it can be walked by distance.
// Scene field `points`: [{"position": [x, y, z]}, ...] in the spline object's local space.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

struct SplinePoint {
    Vec3 position{0.0f};
    void fields(FieldVisitor& f) { f("position", position); }
};

// Distances and the length are in the spline's local units (world units when the spline
// object has scale 1); positions and tangents come back in world space. With one point the
// curve is that point; with none it is the object's own position.
class Spline final : public Component {
    ENG_COMPONENT(Spline)
public:
    std::vector<SplinePoint> points;

    void fields(FieldVisitor& f) override { f("points", points); }
    bool isBehaviour() const override { return false; }
    void created() override;

    // World position at a distance along the curve (clamped to [0, length()]).
    Vec3 evaluate(float distance) const;
    // World unit direction of travel at a distance; zero for a curve without length.
    Vec3 tangent(float distance) const;
    float length() const;

    // Re-measures the curve; call after changing points. Reading a spline whose points
    // count changed re-measures by itself.
    void rebuild();
    // Changes each time the curve is re-measured, so drawing can keep what it built from it.
    std::uint64_t revision() const;

private:
    void measure() const;
    void ensureBuilt() const;
    Vec3 localAt(float distance) const;
    Vec3 segmentPoint(std::size_t segment, float u) const;

    struct Sample {
        float distance;
        std::size_t segment;
        float u;
    };
    // Built on first use; mutable so const readers can measure lazily.
    mutable std::vector<Sample> table_;
    mutable std::size_t builtFor_ = static_cast<std::size_t>(-1);
    mutable std::uint64_t revision_ = 0;
};

} // namespace eng
