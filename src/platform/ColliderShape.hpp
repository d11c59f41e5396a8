// World-space collider shapes (oriented boxes and spheres), their bounding boxes, and the
// swept overlap test the trigger service uses: does one shape, moved in a straight line
// relative to the other during a step, touch it at any moment of that step?
#pragma once
#include "platform/Math.hpp"

namespace eng {

// Axis-aligned bounding box in world space.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
            o.min.z <= max.z;
    }
    // This box grown to also cover itself shifted by offset.
    Aabb sweptBy(const Vec3& offset) const { return {glm::min(min, min + offset), glm::max(max, max + offset)}; }
};

struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 axis[3] = {kRight, kUp, kForward}; // box: unit axes in world space
    Vec3 halfExtents{0.0f};                 // box: half size along each axis
    float radius = 0.0f;                    // sphere

    static ColliderShape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static ColliderShape sphere(const Vec3& center, float radius);

    Aabb bounds() const;
};

// True when a, moving by `motion` relative to b over the step and ending where it is now
// (so it started at a.center - motion), touches b at some moment. Rotation during the step
// is ignored: both shapes keep their current orientation. Touching surfaces count.
bool sweptOverlap(const ColliderShape& a, const ColliderShape& b, const Vec3& motion);

// Squared distance from the segment p0..p1 to the box centred at the origin with these half
// extents (both in the box's own frame); 0 when the segment enters the box.
float segmentBoxDistanceSq(const Vec3& p0, const Vec3& p1, const Vec3& halfExtents);

} // namespace eng
