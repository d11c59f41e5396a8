// Physics body registration with the Physics service, which integrates it.
#include "platform/PhysicsBody.hpp"

#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/World.hpp"

namespace eng {

PhysicsBody::~PhysicsBody() {
    if (!registered_) return;
    if (Physics* physics = world().service<Physics>()) physics->remove(*this);
}

void PhysicsBody::created() {
    if (Physics* physics = world().service<Physics>()) physics->add(*this);
}

} // namespace eng
