// Position, rotation and scale of a scene object relative to its parent, and the world-space
// view of them. Left-handed: +x right, +y up, +z forward; Euler angles in degrees (z, x, y).
#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

#include <cstdint>

namespace eng {

class Transform final : public Component {
    ENG_COMPONENT(Transform)
public:
    bool isBehaviour() const override { return false; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        willChange(kPosition);
        localPosition_ = p;
    }
    void setLocalRotation(const Quat& q) {
        willChange(kRotation);
        localRotation_ = glm::normalize(q);
    }
    void setLocalScale(const Vec3& s) {
        willChange(kScale);
        localScale_ = s;
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const; // world position
    void setPosition(const Vec3& world);
    Quat rotation() const; // world rotation
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const; // world Euler angles in [0, 360)
    void setEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }

    // Moves along the object's own axes (selfSpace) or the world's.
    void translate(const Vec3& delta, bool selfSpace = true);
    // Turns about the object's own axes by Euler degrees (z, x, y order).
    void rotate(const Vec3& eulerDegrees, bool selfSpace = true);

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    Vec3 transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * glm::vec4(local, 1.0f)); }
    Vec3 inverseTransformPoint(const Vec3& world) const;

    Transform* parent() const;
    std::size_t childCount() const;
    Transform* child(std::size_t index) const; // null when out of range

    // Drawing between fixed steps. A transform moved inside fixed steps is drawn part way
    // (alpha in [0, 1], World::drawAlpha) from its pose before the latest step to its pose
    // after it, so motion stepped at 50 Hz looks even at any frame rate, one step behind. What
    // changed since that step by anything else (position, rotation, scale apart) is drawn as is.
    glm::mat4 drawnLocalMatrix(float alpha) const;
    glm::mat4 drawnWorldMatrix(float alpha) const;
    Vec3 drawnPosition(float alpha) const;
    Quat drawnRotation(float alpha) const;
    // Moved in the latest fixed step, so its drawn pose may differ from its pose.
    bool movedInFixedSteps() const;
    // This transform or one above it moved in the latest fixed step.
    bool drawnApart() const;
    // Changes whenever the world matrix, rotation or lossy scale may have changed since it was
    // read (this transform or one above it changed, or it has a new parent): what is derived
    // from them can be kept while it reads the same.
    std::uint64_t worldVersion() const { return worldVersion_; }

    // A jump, not a motion (a reset, a new parent): drawn where it lands, without sliding there.
    void snapDrawnPose() { steppedAt_ = kNoStep; }

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    enum Channel : unsigned char { kPosition = 1, kRotation = 2, kScale = 4 };
    // World values kept since they were last composed: most objects stand still, and those
    // that move are read many times a step. A change here drops this object's own values and
    // those of its subtree; a subtree whose values are all dropped already is not walked
    // (values are only ever composed from a parent's, so its subtree has none either).
    enum Cached : unsigned char { kLocalMatrix = 1, kWorldMatrix = 2, kWorldRotation = 4, kWorldScale = 8 };
    static constexpr unsigned char kWorldValues = kWorldMatrix | kWorldRotation | kWorldScale;
    static constexpr std::uint64_t kNoStep = ~std::uint64_t{0};
    friend class GameObject; // a new parent drops the world values
    // Noted at the first change in each fixed step, so nothing is done per step for objects
    // that stand still, and a change outside steps marks its channel as drawn as is.
    void willChange(unsigned char channels);
    void dropWorldValues();
    glm::mat4 composedDrawnWorldMatrix(float alpha) const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::uint64_t steppedAt_ = kNoStep; // the fixed step of its latest change inside a step
    unsigned char changedSince_ = 0;    // channels changed outside steps since then
    Pose stepFrom_;                     // its pose before that step changed it
    std::uint64_t worldVersion_ = 1;
    mutable unsigned char cached_ = 0; // Cached bits: which values below are current
    mutable glm::mat4 localMatrix_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
};

} // namespace eng
