// Sphere collider fields and its world-space sphere.
#include "platform/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/DebugDraw.hpp"
#include "platform/Transform.hpp"

namespace eng {

// The collision shape and the debug sphere apply the same radius rule, each reading the transform
// when called.
void SphereCollider::fields(FieldVisitor& f) {
    Collider::fields(f);
    f("radius", radius);
}

ColliderShape SphereCollider::computeWorldShape() const {
    // Absolute values let a mirrored axis count by its size: scale (-3, 1, 2) with radius 0.5
    // gives 1.5, not 1.
    Vec3 s = glm::abs(transform().lossyScale());
    return ColliderShape::sphere(worldCenter(), radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::debugDraw(DebugDraw& out) const {
    Vec3 s = transform().lossyScale();
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    out.sphere(transform().transformPoint(center), r, {0.2f, 1.0f, 0.9f, 1.0f});
}

} // namespace eng
