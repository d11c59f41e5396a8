// Procedural clip poses: each reads only the clip's time (and its length for a turn).
#include "render/ClipPose.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace render {

// Maps the animator's clip time to a matrix for the current pose and keeps no state between calls.
glm::mat4 clipPoseMatrix(const eng::Animator& animator) {
    float t = animator.clipTime();
    glm::mat4 m(1.0f);
    switch (animator.currentPose()) {
        case eng::ClipPose::None:
            break;
        case eng::ClipPose::Sway: {
            float s = std::sin(t * 12.0f);
            // The absolute value gives two hops per sine cycle, while the signed tilt leans once
            // to each side.
            m = glm::translate(m, {0.0f, std::fabs(s) * 0.08f, 0.0f});
            m = glm::rotate(m, s * 0.06f, {0.0f, 0.0f, 1.0f});
            break;
        }
        case eng::ClipPose::Turn: {
            const eng::AnimationClip* c = animator.currentClip();
            // A missing clip or zero length counts as one second, so the division is defined. With
            // 2 s, t = 0.5 gives a quarter turn; past the end it stays at 360 degrees.
            float d = c && c->duration > 0.0f ? c->duration : 1.0f;
            m = glm::rotate(m, glm::two_pi<float>() * std::min(t / d, 1.0f), {0.0f, 1.0f, 0.0f});
            break;
        }
        case eng::ClipPose::Bounce:
            m = glm::translate(m, {0.0f, std::fabs(std::sin(t * 5.0f)) * 0.3f, 0.0f});
            m = glm::rotate(m, t * 2.0f, {0.0f, 1.0f, 0.0f});
            break;
        case eng::ClipPose::Fall:
            // Reaches 90 degrees at t = 0.25 and holds.
            m = glm::rotate(m, std::min(t * 4.0f, 1.0f) * glm::half_pi<float>(), {1.0f, 0.0f, 0.0f});
            break;
    }
    return m;
}

} // namespace render
