// Virtual camera fields and the pose it asks of the real camera.
#include "platform/VirtualCamera.hpp"

#include "platform/Cameras.hpp"
#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace eng {

void VirtualCamera::fields(FieldVisitor& f) {
    f("priority", priority);
    f("follow", follow);
    f("lookAt", lookAt);
    f("followOffset", followOffset);
    f("damping", damping);
}

void VirtualCamera::created() {
    if (auto* cams = world().service<Cameras>()) cams->add(*this);
}

Vec3 VirtualCamera::desiredPosition() const {
    if (Transform* t = follow.get()) return t->position() + followOffset;
    return transform().position();
}

Quat VirtualCamera::desiredRotation(const Vec3& from) const {
    if (Transform* t = lookAt.get()) {
        Vec3 dir = t->position() - from;
        if (glm::length(dir) > 1e-6f) return lookRotation(dir);
    }
    return transform().rotation();
}

} // namespace eng
