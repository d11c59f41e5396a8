// Box collider fields and its world-space oriented box.
#include "platform/BoxCollider.hpp"

#include "platform/DebugDraw.hpp"
#include "platform/Transform.hpp"

namespace eng {

void BoxCollider::fields(FieldVisitor& f) {
    Collider::fields(f);
    f("size", size);
}

ColliderShape BoxCollider::computeWorldShape() const {
    const Transform& t = transform();
    return ColliderShape::box(worldCenter(), t.rotation(), 0.5f * size * glm::abs(t.lossyScale()));
}

void BoxCollider::debugDraw(DebugDraw& out) const {
    // Triggers green, solid colliders orange.
    out.box(center, size, isTrigger ? Vec4(0.2f, 1.0f, 0.3f, 1.0f) : Vec4(1.0f, 0.6f, 0.1f, 1.0f),
            transform().worldMatrix());
}

} // namespace eng
