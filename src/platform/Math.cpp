// Clamped interpolation, look rotations and Euler conversion (order z, x, y).
#include "platform/Math.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

float clamp01(float t) { return std::min(std::max(t, 0.0f), 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 normalizeOrZero(const Vec3& v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0.0f);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = normalizeOrZero(forward);
    if (z == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along up: keep right as near world right as it can be, so looking
        // straight up or down is a pure pitch.
        x = kRight - z * glm::dot(kRight, z);
        if (glm::length(x) < 1e-6f) x = glm::cross(kUp, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

Quat fromEuler(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, kRight);
    Quat qy = glm::angleAxis(r.y, kUp);
    Quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

static float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d + 0.0f; // -0 reads as 0
}

Vec3 toEuler(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    // atan2 keeps the pitch accurate near +-90 degrees, where asin loses half its digits.
    float x = std::atan2(-m12, std::sqrt(m10 * m10 + m11 * m11));
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

} // namespace eng
