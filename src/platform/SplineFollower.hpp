// Moves its object along a Spline in the frame phase: the travelled distance grows by the
// follow speed times the scaled frame time and stops at the spline's ends; the object is
// placed on the curve and, with faceDirection, turned to face along it (world up).
#pragma once
#include "platform/Component.hpp"
#include "platform/Spline.hpp"

namespace eng {

class SplineFollower final : public Component {
    ENG_COMPONENT(SplineFollower)
public:
    Ref<Spline> spline;
    float followSpeed = 0.0f;  // units per second along the curve; negative goes back
    float distance = 0.0f;     // travelled so far, kept within [0, spline length]
    bool faceDirection = true; // turn +z along the direction of travel

    void fields(FieldVisitor& f) override {
        f("spline", spline);
        f("followSpeed", followSpeed);
        f("distance", distance);
        f("faceDirection", faceDirection);
    }
    // Puts the object on the spline before its first step, so it never starts off the track.
    void start() override { snapToSpline(); }
    void frame() override;

    // True once the distance has reached the spline's end.
    bool atEnd() const;
    // Places the object at the current distance without moving along.
    void snapToSpline();
};

} // namespace eng
