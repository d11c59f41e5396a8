// Camera matrices and projection of world points to screen pixels.
#include "platform/Camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Cameras.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/World.hpp"

namespace eng {

void Camera::fields(FieldVisitor& f) {
    f("fieldOfView", fieldOfView);
    f("nearClip", nearClip);
    f("farClip", farClip);
    f("backgroundColor", backgroundColor);
    f("minimumAspect", minimumAspect);
}

void Camera::created() {
    if (auto* cams = world().service<Cameras>()) cams->add(*this);
}

void Camera::checkScene(SceneCheck& check) const {
    // Written as a negated range so that NaN fails as well: each comparison with NaN is false. The
    // checks below use the same form.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) check.fail("fieldOfView must lie between 0 and 180 degrees");
    if (!(nearClip > 0.0f)) check.fail("nearClip must be positive");
    if (!(farClip > nearClip)) check.fail("farClip must be beyond nearClip");
    if (!(minimumAspect >= 0.0f)) check.fail("minimumAspect must not be negative");
}

namespace {
// The inverse of the camera's placement: move the world by minus position first, then turn it by
// the opposite rotation. The conjugate is the inverse only for a unit quaternion. Scale plays no
// part.
glm::mat4 viewFrom(const Vec3& position, const Quat& rotation) {
    return glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
}
} // namespace

glm::mat4 Camera::viewMatrix() const { return viewFrom(transform().position(), transform().rotation()); }

glm::mat4 Camera::drawnViewMatrix(float alpha) const {
    Quat rotation = transform().drawnRotation(alpha);
    // The first enabled, live component whose drawnAim returns true ends the search, so component
    // order decides between several.
    for (const auto& c : gameObject().components())
        if (c->enabled() && !c->isDestroyed() && c->drawnAim(alpha, rotation)) break;
    return viewFrom(transform().drawnPosition(alpha), rotation);
}

float Camera::fieldOfViewAt(float aspectRatio) const {
    // A minimumAspect of 0 never widens the view, and a zero, negative or NaN ratio also returns
    // the plain angle.
    if (!(aspectRatio > 0.0f) || aspectRatio >= minimumAspect) return fieldOfView;
    // Widens the vertical angle so that the horizontal view stays as wide as at minimumAspect.
    // With 60 degrees, a minimum of 1.6 and a ratio of 0.8, the half tangent doubles from 0.577 to
    // 1.155, giving about 98 degrees. The cap of 170 keeps very narrow windows short of 180, where
    // the projection breaks down.
    float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * minimumAspect / aspectRatio;
    return std::min(glm::degrees(2.0f * std::atan(halfTan)), 170.0f);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    // Left-handed camera space (+z ahead) maps onto GL clip space without a flip: clip w = +z.
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewAt(aspectRatio)), aspectRatio, nearClip, farClip);
}

float Camera::aspect() const {
    Vec2 s = world().input().screenSize();
    // A screen with no area gives 1, which avoids dividing by zero.
    return s.x > 0.0f && s.y > 0.0f ? s.x / s.y : 1.0f;
}

Vec3 Camera::worldToScreenPoint(const Vec3& p) const {
    Vec2 screen = world().input().screenSize();
    glm::vec4 eye = viewMatrix() * glm::vec4(p, 1.0f);
    glm::vec4 clip = projectionMatrix(aspect()) * eye;
    // w equals the distance ahead of the camera, so a point level with it cannot be divided; it
    // gets the screen centre and depth 0.
    if (clip.w == 0.0f) return Vec3(screen * 0.5f, 0.0f);
    Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to 0..screen: x of 0.5 on a width of 800 gives 600. y grows upward from the
    // bottom edge. z is the distance ahead in world units, negative behind the camera, where x and
    // y come out mirrored.
    return Vec3((ndc + 1.0f) * 0.5f * screen, eye.z);
}

Camera* findMainCamera(const World& world) {
    auto* cams = world.service<Cameras>();
    return cams ? cams->mainCamera() : nullptr;
}

} // namespace eng
