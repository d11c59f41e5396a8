// Collider registration with the Physics service and the shared fields.
#include "platform/Collider.hpp"

#include <cstring>

#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/World.hpp"

namespace eng {

Collider::~Collider() {
    if (physicsSlot_ == kNoSlot) return;
    if (Physics* physics = world().service<Physics>()) physics->remove(*this);
}

void Collider::fields(FieldVisitor& f) {
    f("isTrigger", isTrigger);
    f("center", center);
}

void Collider::created() {
    if (Physics* physics = world().service<Physics>()) physics->add(*this);
}

void Collider::keepShape() const {
    // Fields compared by their bits: a change from 0 to -0 may change the shape's bits too.
    auto same = [](const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; };
    const Vec3 size = shapeSize();
    const std::uint64_t version = transform().worldVersion();
    if (keptVersion_ == version && same(keptCenter_, center) && same(keptSize_, size)) return;
    keptShape_ = computeWorldShape();
    keptBounds_ = keptShape_.bounds();
    keptVersion_ = version;
    keptCenter_ = center;
    keptSize_ = size;
}

ColliderShape Collider::worldShape() const {
    keepShape();
    return keptShape_;
}

Aabb Collider::worldBounds() const {
    keepShape();
    return keptBounds_;
}

Vec3 Collider::worldCenter() const { return transform().transformPoint(center); }

} // namespace eng
