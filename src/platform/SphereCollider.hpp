// A sphere collider: `radius` scaled by the largest axis of the object's lossy scale, so a
// stretched object keeps a round collider that covers it.
#pragma once
#include "platform/Collider.hpp"

namespace eng {

class SphereCollider final : public Collider {
    ENG_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    void fields(FieldVisitor& f) override;
    void debugDraw(DebugDraw& out) const override;

private:
    ColliderShape computeWorldShape() const override;
    Vec3 shapeSize() const override { return Vec3(radius, 0.0f, 0.0f); }
};

} // namespace eng
