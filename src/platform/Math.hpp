// Vector and rotation helpers in the game's space: left-handed, +x right, +y up, +z forward,
// Euler angles in degrees applied about z, then x, then y. Interpolation factors are clamped.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

float clamp01(float t);
float lerp(float a, float b, float t);             // factor clamped to [0, 1]
Vec3 lerp(const Vec3& a, const Vec3& b, float t);  // factor clamped to [0, 1]
Quat slerp(const Quat& a, const Quat& b, float t); // shortest arc, factor clamped to [0, 1]
// Moves current toward target by at most maxDistance, landing on target when nearer.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float moveTowards(float current, float target, float maxDelta);
// Unit vector, or zero for a (near) zero vector.
Vec3 normalizeOrZero(const Vec3& v);
// Rotation whose +z points along forward with +y as near world up as it can be;
// identity for a zero forward.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Euler degrees (x, y, z) applied z, then x, then y.
Quat fromEuler(const Vec3& degrees);
// Euler degrees in [0, 360) of a rotation, the inverse of fromEuler.
Vec3 toEuler(const Quat& q);

} // namespace eng
