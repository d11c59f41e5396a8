// Makes what the runner has just passed (an outfit gate's frame) vanish: the run camera
// follows behind her, so a moment after a gate its bar and posts would come down over her on
// the screen. Each mesh shrinks about its own centre within vanishSeconds, before that
// happens even at the fastest level's speed, and is then no longer drawn. Only the drawing
// changes, never a collider, a trigger or the run's rules. Shrinking rather than fading keeps
// the meshes opaque, so they stay in the renderer's shared instanced draws.
#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/MeshRenderer.hpp"

class PassedVanish final : public eng::Component {
    ENG_COMPONENT(PassedVanish)
public:
    eng::Ref<eng::Transform> runner;
    float margin = 0.45f;        // how far past the object's plane (along its forward axis) she is
    float vanishSeconds = 0.12f; // game time

    void fields(eng::FieldVisitor& f) override;
    void start() override;
    void frame() override;

private:
    struct Part {
        eng::Ref<eng::MeshRenderer> mesh;
        eng::Vec3 scale;
    };
    void gather(eng::GameObject& object);

    std::vector<Part> parts_;
    float gone_ = 0.0f; // 0 as loaded .. 1 vanished
};
