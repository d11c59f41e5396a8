// Position, rotation and scale of a scene object relative to its parent, and the world-space
// view of them. Left-handed: +x right, +y up, +z forward; Euler angles in degrees (z, x, y).
#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

class Transform final : public Component {
    ENG_COMPONENT(Transform)
public:
    bool isBehaviour() const override { return false; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;              // world position
    void setPosition(const Vec3& world);
    Quat rotation() const;              // world rotation
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const;           // world Euler angles in [0, 360)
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

private:
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

} // namespace eng
