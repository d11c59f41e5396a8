// Drives its object (the real camera) from the virtual cameras. While enabled and active, at
// FramePhase::Late (after every frame callback, timed call, routine and tween) it moves the
// object to the live virtual camera, damped in scaled time; the first update after it is
// enabled snaps. While disabled it leaves the object alone, so something else may move it.
#pragma once
#include "platform/Component.hpp"

namespace eng {

class VirtualCamera;

class CameraBrain final : public Component {
    ENG_COMPONENT(CameraBrain)
public:
    bool isBehaviour() const override { return false; }
    void created() override;

    // The active, enabled virtual camera with the highest priority (the first created wins a
    // tie), or null.
    VirtualCamera* liveVirtualCamera() const;
    // One update over dt scaled seconds; the Cameras service calls it while enabled.
    void update(float dt);
    // Makes the next update snap; the Cameras service calls it while disabled.
    void forgetState() { hasState_ = false; }

private:
    bool hasState_ = false;
};

} // namespace eng
