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

// Aimed at where things are drawn: a rig or a target moved in fixed steps then carries the
// camera as smoothly as it is drawn, instead of in steps.
Vec3 VirtualCamera::desiredPosition() const {
    float alpha = world().drawAlpha();
    if (Transform* t = follow.get()) return t->drawnPosition(alpha) + followOffset;
    return transform().drawnPosition(alpha);
}

Quat VirtualCamera::desiredRotation(const Vec3& from) const {
    float alpha = world().drawAlpha();
    if (Transform* t = lookAt.get()) {
        Vec3 dir = t->drawnPosition(alpha) - from;
        if (glm::length(dir) > 1e-6f) return lookRotation(dir);
    }
    return transform().drawnRotation(alpha);
}

} // namespace eng
