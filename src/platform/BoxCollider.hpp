// A box collider: `size` along the object's own axes, turned by its world rotation and
// stretched by its lossy scale, so the test is against the oriented box.
#pragma once
#include "platform/Collider.hpp"

namespace eng {

class BoxCollider final : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    Vec3 size{1.0f, 1.0f, 1.0f};

    void fields(FieldVisitor& f) override;
    void debugDraw(DebugDraw& out) const override;

private:
    ColliderShape computeWorldShape() const override;
    Vec3 shapeSize() const override { return size; }
};

} // namespace eng
