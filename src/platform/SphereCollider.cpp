// Sphere collider fields and its world-space sphere.
#include "platform/SphereCollider.hpp"

#include <algorithm>

#include "platform/Transform.hpp"

namespace eng {

void SphereCollider::fields(FieldVisitor& f) {
    Collider::fields(f);
    f("radius", radius);
}

ColliderShape SphereCollider::worldShape() const {
    Vec3 s = glm::abs(transform().lossyScale());
    return ColliderShape::sphere(worldCenter(), radius * std::max({s.x, s.y, s.z}));
}

} // namespace eng
