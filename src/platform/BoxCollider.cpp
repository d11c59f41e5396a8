// Box collider fields and its world-space oriented box.
#include "platform/BoxCollider.hpp"

#include "platform/Transform.hpp"

namespace eng {

void BoxCollider::fields(FieldVisitor& f) {
    Collider::fields(f);
    f("size", size);
}

ColliderShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    return ColliderShape::box(worldCenter(), t.rotation(), 0.5f * size * glm::abs(t.lossyScale()));
}

} // namespace eng
