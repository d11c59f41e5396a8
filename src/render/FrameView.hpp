// What every emitter needs to know about the frame being drawn: the camera's view, the
// screen size, the clock and the draw alpha. Built once per frame by the scene renderer.
#pragma once
#include <glm/glm.hpp>

namespace render {

struct FrameView {
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f};               // where the camera is drawn, this frame
    float width = 1.0f, height = 1.0f; // the screen in pixels
    float pixelsPerUnitAtOne = 1.0f;   // screen pixels per world unit at depth 1
    double now = 0.0;                  // the world's scaled clock
    float alpha = 1.0f;                // the world's draw alpha

    // A world point in screen pixels (x, y from the bottom left) and its depth along the view;
    // false behind or too near the camera.
    bool project(glm::vec3 p, glm::vec3& out) const;
    // Clip-space depth of a label or spark, a little toward the camera so the board it is
    // written on does not hide it.
    float labelDepth(glm::vec3 p) const;
};

} // namespace render
