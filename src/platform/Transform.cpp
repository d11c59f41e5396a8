// Transform math: world values are composed through the parent chain on demand.
#include "platform/Transform.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"

namespace eng {

Vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) { localRotation_ = fromEuler(degrees); }

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::worldMatrix() const {
    Transform* p = parent();
    return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Undo each level's translate-rotate-scale from the root down. An axis scaled to zero (a
    // pickup shrunk away) maps to 0 instead of poisoning positions with infinities.
    Transform* p = parent();
    Vec3 v = (p ? p->inverseTransformPoint(world) : world) - localPosition_;
    v = glm::conjugate(localRotation_) * v;
    for (int i = 0; i < 3; ++i) v[i] = std::fabs(localScale_[i]) > 1e-12f ? v[i] / localScale_[i] : 0.0f;
    return v;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const Quat& world) {
    Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::translate(const Vec3& delta, bool selfSpace) {
    setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool selfSpace) {
    Quat q = fromEuler(eulerDegrees);
    if (selfSpace) localRotation_ = glm::normalize(localRotation_ * q);
    else setRotation(q * rotation());
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::child(std::size_t index) const {
    GameObject* c = gameObject().child(index);
    return c ? &c->transform() : nullptr;
}

} // namespace eng
