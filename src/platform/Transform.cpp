// Transform math: world values are composed through the parent chain on demand and kept until
// this transform or one above it changes.
#include "platform/Transform.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace eng {

Vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) {
    willChange(kRotation);
    localRotation_ = fromEuler(degrees);
}

glm::mat4 Transform::localMatrix() const {
    if (!(cached_ & kLocalMatrix)) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
        m *= glm::mat4_cast(localRotation_);
        localMatrix_ = glm::scale(m, localScale_);
        cached_ |= kLocalMatrix;
    }
    return localMatrix_;
}

glm::mat4 Transform::worldMatrix() const {
    if (!(cached_ & kWorldMatrix)) {
        Transform* p = parent();
        worldMatrix_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
        cached_ |= kWorldMatrix;
    }
    return worldMatrix_;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
    willChange(kPosition);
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
    if (!(cached_ & kWorldRotation)) {
        Transform* p = parent();
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        cached_ |= kWorldRotation;
    }
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    willChange(kRotation);
    Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
    if (!(cached_ & kWorldScale)) {
        Transform* p = parent();
        worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
        cached_ |= kWorldScale;
    }
    return worldScale_;
}

void Transform::translate(const Vec3& delta, bool selfSpace) {
    setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool selfSpace) {
    Quat q = fromEuler(eulerDegrees);
    willChange(kRotation);
    if (selfSpace)
        localRotation_ = glm::normalize(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::willChange(unsigned char channels) {
    // Every setter comes here before it writes and reads nothing of its own values after.
    cached_ &= static_cast<unsigned char>(~kLocalMatrix);
    dropWorldValues();
    const Time& t = gameObject().world().time();
    if (t.inFixedStep) {
        if (steppedAt_ != t.fixedStepCount) {
            stepFrom_ = {localPosition_, localRotation_, localScale_};
            steppedAt_ = t.fixedStepCount;
            changedSince_ = 0;
        }
    } else if (steppedAt_ != kNoStep) {
        changedSince_ |= channels;
    }
}

void Transform::dropWorldValues() {
    if (!(cached_ & kWorldValues)) return;
    cached_ &= static_cast<unsigned char>(~kWorldValues);
    ++worldVersion_; // nothing was derived from values that were not kept
    for (const auto& child : gameObject().children()) child->transform().dropWorldValues();
}

bool Transform::movedInFixedSteps() const {
    return steppedAt_ != kNoStep && steppedAt_ + 1 == gameObject().world().time().fixedStepCount;
}

glm::mat4 Transform::drawnLocalMatrix(float alpha) const {
    if (!movedInFixedSteps()) return localMatrix();
    // Each of position, rotation and scale on its own: a camera moved along a route in fixed
    // steps but turned every frame still glides.
    Vec3 p = changedSince_ & kPosition ? localPosition_ : glm::mix(stepFrom_.position, localPosition_, alpha);
    Quat r = changedSince_ & kRotation ? localRotation_ : glm::slerp(stepFrom_.rotation, localRotation_, alpha);
    Vec3 s = changedSince_ & kScale ? localScale_ : glm::mix(stepFrom_.scale, localScale_, alpha);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m *= glm::mat4_cast(r);
    return glm::scale(m, s);
}

glm::mat4 Transform::drawnWorldMatrix(float alpha) const {
    // Nothing on the way up moved in the latest step: every drawn local matrix is the local
    // one, so the product is the world matrix, kept.
    return drawnApart() ? composedDrawnWorldMatrix(alpha) : worldMatrix();
}

glm::mat4 Transform::composedDrawnWorldMatrix(float alpha) const {
    Transform* p = parent();
    return p ? p->drawnWorldMatrix(alpha) * drawnLocalMatrix(alpha) : drawnLocalMatrix(alpha);
}

bool Transform::drawnApart() const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->movedInFixedSteps()) return true;
    return false;
}

Vec3 Transform::drawnPosition(float alpha) const {
    return drawnApart() ? Vec3(composedDrawnWorldMatrix(alpha)[3]) : position();
}

Quat Transform::drawnRotation(float alpha) const {
    if (!drawnApart()) return rotation();
    glm::mat4 m = composedDrawnWorldMatrix(alpha);
    glm::mat3 axes(glm::normalize(Vec3(m[0])), glm::normalize(Vec3(m[1])), glm::normalize(Vec3(m[2])));
    return glm::normalize(glm::quat_cast(axes));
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
