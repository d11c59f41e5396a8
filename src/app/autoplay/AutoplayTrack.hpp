// Where things stand in track terms: how far along the track and how far to its side, in the
// frame the track follower gives the character (so sideways matches her steering offset).
#pragma once
#include <vector>

#include "platform/Math.hpp"
#include "platform/Spline.hpp"

namespace app {

class TrackCoordinates {
public:
    explicit TrackCoordinates(const eng::Spline& track);
    struct Place {
        float d, x;
    };
    // The nearest point of the track; a point beside a bend goes to the closer stretch.
    Place place(const eng::Vec3& world) const;

private:
    float sideways(const eng::Vec3& world, float d) const;
    const eng::Spline& track_;
    std::vector<eng::Vec3> samples_; // every kStep along the track
};

} // namespace app
