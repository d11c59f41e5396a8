// Centripetal Catmull-Rom (Barry-Goldman form): no cusps or loops on uneven point spacing,
// which a track with long straights and tight bends has. The end segments use mirrored
// phantom points so the curve starts and ends on the first and last points.
#include "platform/Spline.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Transform.hpp"

namespace eng {

namespace {

// Turns control points into a curve that can be read by distance. measure() samples segmentPoint()
// into a table of running chord lengths; localAt() searches that table to turn a distance back
// into a segment and its parameter, and evaluate() and tangent() carry the result to world space.
// ensureBuilt() compares only the point count, so a point moved in place stays unmeasured until
// rebuild().
constexpr int kSamplesPerSegment = 64;
constexpr float kMinKnotStep = 1e-4f;

// The square root makes the spacing centripetal: points 4 units apart get knots 2 apart. The floor
// keeps mix() from dividing by zero when points coincide.
float knotStep(const Vec3& a, const Vec3& b) { return std::max(std::sqrt(glm::length(b - a)), kMinKnotStep); }

Vec3 mix(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

} // namespace

void Spline::created() { rebuild(); }

Vec3 Spline::segmentPoint(std::size_t segment, float u) const {
    const std::size_t n = points.size();
    const Vec3& p1 = points[segment].position;
    const Vec3& p2 = points[segment + 1].position;
    // Past this check p1 and p2 differ, so the mirrored points below can't coincide with their
    // neighbours.
    if (p1 == p2) return p1;
    Vec3 p0 = segment > 0 ? points[segment - 1].position : p1 * 2.0f - p2;
    Vec3 p3 = segment + 2 < n ? points[segment + 2].position : p2 * 2.0f - p1;
    if (p0 == p1) p0 = p1 * 2.0f - p2; // a repeated point has no direction to lend
    if (p3 == p2) p3 = p2 * 2.0f - p1;

    float t0 = 0.0f;
    float t1 = t0 + knotStep(p0, p1);
    float t2 = t1 + knotStep(p1, p2);
    float t3 = t2 + knotStep(p2, p3);
    float t = t1 + (t2 - t1) * u;
    Vec3 a1 = mix(p0, p1, t0, t1, t);
    Vec3 a2 = mix(p1, p2, t1, t2, t);
    Vec3 a3 = mix(p2, p3, t2, t3, t);
    Vec3 b1 = mix(a1, a2, t0, t2, t);
    Vec3 b2 = mix(a2, a3, t1, t3, t);
    return mix(b1, b2, t1, t2, t);
}

void Spline::rebuild() { measure(); }

void Spline::measure() const {
    table_.clear();
    // Recorded before the early return, so a spline with too few points isn't measured again on
    // every read.
    builtFor_ = points.size();
    ++revision_;
    if (points.size() < 2) return;
    const std::size_t segments = points.size() - 1;
    table_.reserve(segments * kSamplesPerSegment + 1);
    float distance = 0.0f;
    Vec3 previous = points.front().position;
    // Each segment stores u from 0 to 63/64, since its end is the next one's start; the last end
    // is added after the loop. Three points give 129 samples.
    for (std::size_t s = 0; s < segments; ++s)
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            float u = static_cast<float>(k) / kSamplesPerSegment;
            Vec3 p = segmentPoint(s, u);
            distance += glm::length(p - previous);
            previous = p;
            table_.push_back({distance, s, u});
        }
    distance += glm::length(points.back().position - previous);
    table_.push_back({distance, segments - 1, 1.0f});
}

std::uint64_t Spline::revision() const {
    ensureBuilt();
    return revision_;
}

void Spline::ensureBuilt() const {
    if (builtFor_ != points.size()) measure();
}

float Spline::length() const {
    ensureBuilt();
    return table_.empty() ? 0.0f : table_.back().distance;
}

Vec3 Spline::localAt(float distance) const {
    ensureBuilt();
    if (points.empty()) return Vec3(0.0f);
    if (table_.empty()) return points.front().position;
    distance = std::clamp(distance, 0.0f, table_.back().distance);
    // First sample at or beyond the distance; interpolate u from the one before it.
    auto it = std::lower_bound(table_.begin(), table_.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (it == table_.begin()) return segmentPoint(it->segment, it->u);
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    // Across a joint b is u = 0 of the next segment, the same place as u = 1 of a's, so
    // interpolation runs from 63/64 to 1 within a's segment.
    float bu = b.segment == a.segment ? b.u : 1.0f;
    float span = b.distance - a.distance;
    float f = span > 0.0f ? (distance - a.distance) / span : 0.0f;
    return segmentPoint(a.segment, a.u + (bu - a.u) * f);
}

Vec3 Spline::evaluate(float distance) const {
    if (points.empty()) return transform().position();
    return transform().transformPoint(localAt(distance));
}

Vec3 Spline::tangent(float distance) const {
    float total = length();
    if (total <= 0.0f) return Vec3(0.0f);
    // Takes the chord between two points around the distance; at either end of the curve the clamp
    // makes it one-sided.
    float h = std::min(0.05f, total * 0.01f);
    float a = std::clamp(distance - h, 0.0f, total);
    float b = std::clamp(distance + h, 0.0f, total);
    Vec3 local = localAt(b) - localAt(a);
    // With w = 0 the matrix's translation drops out, as a direction needs.
    Vec3 world = Vec3(transform().worldMatrix() * glm::vec4(local, 0.0f));
    return normalizeOrZero(world);
}

} // namespace eng
