// A virtual camera: a place the real camera may be put. The CameraBrain on the camera follows
// the active, enabled virtual camera with the highest priority. With a follow target it sits
// at the target plus followOffset (world axes), else at its own object's position; with a
// lookAt target it faces that target, else it takes its object's rotation.
#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

class VirtualCamera final : public Component {
    ENG_COMPONENT(VirtualCamera)
public:
    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;
    void created() override;

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vec3 followOffset{0.0f, 0.0f, -10.0f};
    // Seconds for the camera to cover 99% of the way to this camera's place; 0 snaps.
    float damping = 0.0f;

    // Where the camera should be now, in world space.
    Vec3 desiredPosition() const;
    // The rotation the camera should have when standing at `from`.
    Quat desiredRotation(const Vec3& from) const;
};

} // namespace eng
