// Camera brain: pick the live virtual camera, move toward its pose with damping.
#include "platform/CameraBrain.hpp"

#include <cmath>

#include "platform/Cameras.hpp"
#include "platform/VirtualCamera.hpp"
#include "platform/World.hpp"

namespace eng {

namespace {

// ln(100): after `damping` seconds 1% of the distance is left.
constexpr float kDampRate = 4.60517019f;

float dampFactor(float dt, float damping) {
    if (damping <= 0.0f) return 1.0f;
    return 1.0f - std::exp(-kDampRate * dt / damping);
}

} // namespace

void CameraBrain::created() {
    if (auto* cams = world().service<Cameras>()) cams->add(*this);
}

VirtualCamera* CameraBrain::liveVirtualCamera() const {
    auto* cams = world().service<Cameras>();
    return cams ? cams->liveVirtualCamera() : nullptr;
}

void CameraBrain::update(float dt) {
    VirtualCamera* vcam = liveVirtualCamera();
    if (!vcam) return;
    Transform& cam = transform();
    float t = hasState_ ? dampFactor(dt, vcam->damping) : 1.0f;
    Vec3 position = lerp(cam.position(), vcam->desiredPosition(), t);
    cam.setPosition(position);
    Quat want = vcam->desiredRotation(position);
    cam.setRotation(vcam->lookAt ? want : slerp(cam.rotation(), want, t));
    hasState_ = true;
}

} // namespace eng
