// Projection helpers of the frame's view.
#include "render/FrameView.hpp"

#include <algorithm>

namespace render {

// Both helpers multiply by viewProj and divide by w only once it exceeds a small positive bound.
bool FrameView::project(glm::vec3 p, glm::vec3& out) const {
    glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
    if (c.w <= 0.01f) return false;
    out = glm::vec3((c.x / c.w * 0.5f + 0.5f) * width, (c.y / c.w * 0.5f + 0.5f) * height, c.w);
    return true;
}

float FrameView::labelDepth(glm::vec3 p) const {
    glm::vec3 toEye = eye - p;
    float len = glm::length(toEye);
    // Moves 0.3 units, or half way when nearer than 0.6, so the point never passes the eye.
    if (len > 1e-4f) p += toEye * (std::min(0.3f, len * 0.5f) / len);
    glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
    return c.w > 1e-4f ? std::clamp(c.z / c.w, -1.0f, 1.0f) : -1.0f;
}

} // namespace render
