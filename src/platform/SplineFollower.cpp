// Spline following: advance the distance, clamp it to the curve, place and turn the object.
#include "platform/SplineFollower.hpp"

#include <algorithm>

#include "platform/Time.hpp"
#include "platform/Transform.hpp"

namespace eng {

void SplineFollower::frame() {
    Spline* s = spline.get();
    if (!s) return;
    distance = std::clamp(distance + followSpeed * time().deltaTime, 0.0f, s->length());
    snapToSpline();
}

void SplineFollower::snapToSpline() {
    Spline* s = spline.get();
    if (!s) return;
    distance = std::clamp(distance, 0.0f, s->length());
    transform().setPosition(s->evaluate(distance));
    if (!faceDirection) return;
    Vec3 along = s->tangent(distance);
    if (followSpeed < 0.0f) along = -along;
    if (along != Vec3(0.0f)) transform().setRotation(lookRotation(along, kUp));
}

bool SplineFollower::atEnd() const {
    const Spline* s = spline.get();
    return s && distance >= s->length();
}

} // namespace eng
