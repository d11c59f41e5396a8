/*
 * Turns a world position into a distance along a spline and an offset to its side. The constructor
 * samples the spline once, place() finds the nearest sample and narrows the distance around it,
 * and sideways() measures the offset there. The spline is held by reference, so it must outlive
 * this object.
 */
#include "app/autoplay/AutoplayTrack.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Transform.hpp"

namespace app {

namespace {
constexpr float kStep = 0.5f;
}

TrackCoordinates::TrackCoordinates(const eng::Spline& track) : track_(track) {
    // Runs past the end, so there is always a sample: a length of 1.2 gives 0, 0.5, 1.0 and 1.5.
    for (float d = 0.0f; d < track.length() + kStep; d += kStep) samples_.push_back(track.evaluate(d));
}

float TrackCoordinates::sideways(const eng::Vec3& world, float d) const {
    eng::Vec3 along = track_.tangent(d);
    if (along == eng::Vec3(0.0f)) return world.x - track_.evaluate(d).x;
    eng::Vec3 right = eng::lookRotation(along, eng::kUp) * eng::kRight;
    return glm::dot(world - track_.evaluate(d), right);
}

TrackCoordinates::Place TrackCoordinates::place(const eng::Vec3& world) const {
    auto flatDistance = [&](eng::Vec3 p) {
        p -= world;
        return p.x * p.x + p.z * p.z;
    };
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < samples_.size(); ++i)
        if (flatDistance(samples_[i]) < flatDistance(samples_[nearest])) nearest = i;
    // Refine between the neighbouring samples; the distance is smooth and single-dipped there.
    float lo = std::max(0.0f, (static_cast<float>(nearest) - 1.0f) * kStep);
    float hi = std::min(track_.length(), (static_cast<float>(nearest) + 1.0f) * kStep);
    // Each round keeps two thirds of an interval at most 1 unit long; 40 rounds leave about 1e-7.
    for (int i = 0; i < 40; ++i) {
        float a = lo + (hi - lo) / 3.0f, b = hi - (hi - lo) / 3.0f;
        if (flatDistance(track_.evaluate(a)) < flatDistance(track_.evaluate(b)))
            hi = b;
        else
            lo = a;
    }
    float d = (lo + hi) * 0.5f;
    return {d, sideways(world, d)};
}

} // namespace app
