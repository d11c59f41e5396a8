// The camera service: knows every camera, virtual camera and camera brain, answers which
// camera is the main one, and at FramePhase::Late updates each enabled brain in scaled time.
#pragma once
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Service.hpp"

namespace eng {

class Camera;
class CameraBrain;
class VirtualCamera;

class Cameras final : public Service {
public:
    void run(World& world, FramePhase phase) override;

    // Registration, done by the components when created; entries die with their targets.
    void add(Camera& camera);
    void add(VirtualCamera& vcam);
    void add(CameraBrain& brain);

    // See findMainCamera (Camera.hpp). The answer is cached while it stays valid.
    Camera* mainCamera() const;
    // The active, enabled virtual camera with the highest priority; first created wins a tie.
    VirtualCamera* liveVirtualCamera() const;

private:
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<VirtualCamera>> vcams_;
    std::vector<Ref<CameraBrain>> brains_;
    mutable Ref<Camera> main_; // a cache: finding the answer again changes nothing
};

} // namespace eng
