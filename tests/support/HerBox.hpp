// Her box (her width, height and depth about her feet, as drawn this frame) on a camera's
// picture: false when any of its eight corners falls outside it or behind the camera.
#pragma once
#include <cmath>

#include "platform/Camera.hpp"
#include "platform/Transform.hpp"

namespace testing_support {

inline bool herBoxOnScreen(const eng::Camera& camera, float alpha, float aspect, const eng::Transform& her) {
    glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.drawnViewMatrix(alpha);
    eng::Vec3 base = her.drawnPosition(alpha);
    for (int i = 0; i < 8; ++i) {
        eng::Vec3 corner = base + her.right() * ((i & 1) ? 0.4f : -0.4f) +
            eng::Vec3(0.0f, (i & 2) ? 1.75f : 0.0f, 0.0f) + her.forward() * ((i & 4) ? 0.25f : -0.25f);
        glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
        if (clip.w <= 0.0f) return false;
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) return false;
    }
    return true;
}

} // namespace testing_support
