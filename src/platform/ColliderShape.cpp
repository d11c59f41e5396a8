// Exact swept tests for linear motion: sphere paths are capsules (segment distance), a sphere
// path against a box is the segment's distance to the box, and box against box is the
// separating-axis test with each axis's overlap interval in time intersected.
#include "platform/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float segmentPointDistanceSq(const Vec3& p0, const Vec3& p1, const Vec3& q) {
    Vec3 v = p1 - p0;
    float len2 = glm::dot(v, v);
    float t = len2 > 0.0f ? std::clamp(glm::dot(q - p0, v) / len2, 0.0f, 1.0f) : 0.0f;
    Vec3 c = p0 + v * t - q;
    return glm::dot(c, c);
}

Vec3 toBoxFrame(const ColliderShape& box, const Vec3& p) {
    Vec3 r = p - box.center;
    return {glm::dot(r, box.axis[0]), glm::dot(r, box.axis[1]), glm::dot(r, box.axis[2])};
}

bool sphereAgainstBox(const Vec3& from, const Vec3& to, float radius, const ColliderShape& box) {
    return segmentBoxDistanceSq(toBoxFrame(box, from), toBoxFrame(box, to), box.halfExtents) <= radius * radius;
}

float projectedRadius(const ColliderShape& box, const Vec3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axis[0], axis)) +
        box.halfExtents.y * std::abs(glm::dot(box.axis[1], axis)) +
        box.halfExtents.z * std::abs(glm::dot(box.axis[2], axis));
}

bool boxAgainstBox(const ColliderShape& a, const ColliderShape& b, const Vec3& motion) {
    // Overlap at time t in [0, 1] needs |s0 + t v| <= r on every separating axis.
    float enter = 0.0f, exit = 1.0f;
    Vec3 startOffset = a.center - motion - b.center;
    auto axisKeepsContact = [&](const Vec3& axis) {
        float r = projectedRadius(a, axis) + projectedRadius(b, axis);
        float s0 = glm::dot(startOffset, axis);
        float v = glm::dot(motion, axis);
        if (std::abs(v) < 1e-9f) return std::abs(s0) <= r;
        float t0 = (-r - s0) / v, t1 = (r - s0) / v;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        return enter <= exit;
    };
    for (const Vec3& axis : a.axis)
        if (!axisKeepsContact(axis)) return false;
    for (const Vec3& axis : b.axis)
        if (!axisKeepsContact(axis)) return false;
    for (const Vec3& ea : a.axis)
        for (const Vec3& eb : b.axis) {
            Vec3 axis = glm::cross(ea, eb);
            // Near-parallel edges give no reliable axis; the face axes already cover them.
            if (glm::dot(axis, axis) < 1e-6f) continue;
            if (!axisKeepsContact(axis)) return false;
        }
    return true;
}

} // namespace

ColliderShape ColliderShape::box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axis[0] = rotation * kRight;
    s.axis[1] = rotation * kUp;
    s.axis[2] = rotation * kForward;
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

ColliderShape ColliderShape::sphere(const Vec3& center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

Aabb ColliderShape::bounds() const {
    Vec3 half;
    if (kind == Kind::Sphere) {
        half = Vec3(radius);
    } else {
        half =
            glm::abs(axis[0]) * halfExtents.x + glm::abs(axis[1]) * halfExtents.y + glm::abs(axis[2]) * halfExtents.z;
    }
    return {center - half, center + half};
}

float segmentBoxDistanceSq(const Vec3& p0, const Vec3& p1, const Vec3& h) {
    // The squared distance is a convex piecewise quadratic in t; its pieces change where the
    // segment crosses a face plane. Minimise each piece exactly.
    Vec3 v = p1 - p0;
    float cuts[8] = {0.0f, 1.0f};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (v[i] == 0.0f) continue;
        for (float plane : {h[i], -h[i]}) {
            float t = (plane - p0[i]) / v[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    std::sort(cuts, cuts + n);
    float best = INFINITY;
    for (int k = 0; k + 1 < n; ++k) {
        float ta = cuts[k], tb = cuts[k + 1];
        float mid = 0.5f * (ta + tb);
        float qa = 0.0f, qb = 0.0f, qc = 0.0f; // qa t^2 + qb t + qc on this piece
        for (int i = 0; i < 3; ++i) {
            float x = p0[i] + mid * v[i];
            float off;
            if (x > h[i])
                off = p0[i] - h[i];
            else if (x < -h[i])
                off = p0[i] + h[i];
            else
                continue;
            qa += v[i] * v[i];
            qb += 2.0f * v[i] * off;
            qc += off * off;
        }
        auto at = [&](float t) { return (qa * t + qb) * t + qc; };
        float piece = std::min(at(ta), at(tb));
        if (qa > 0.0f) piece = std::min(piece, at(std::clamp(-qb / (2.0f * qa), ta, tb)));
        best = std::min(best, std::max(piece, 0.0f));
        if (best == 0.0f) break;
    }
    return best;
}

bool sweptOverlap(const ColliderShape& a, const ColliderShape& b, const Vec3& motion) {
    using K = ColliderShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        float r = a.radius + b.radius;
        return segmentPointDistanceSq(a.center - motion, a.center, b.center) <= r * r;
    }
    if (a.kind == K::Sphere) return sphereAgainstBox(a.center - motion, a.center, a.radius, b);
    // Seen from a, the sphere b moves by -motion and ends where it is now.
    if (b.kind == K::Sphere) return sphereAgainstBox(b.center + motion, b.center, b.radius, a);
    return boxAgainstBox(a, b, motion);
}

} // namespace eng
