// Collider registration with the Physics service and the shared fields.
#include "platform/Collider.hpp"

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

Vec3 Collider::worldCenter() const { return transform().transformPoint(center); }

} // namespace eng
