// The animated object's pose for its playing clip: a transform on top of the object's own,
// so the world's state is never touched.
#pragma once
#include <glm/glm.hpp>

#include "platform/Animator.hpp"

namespace render {

// The pose's matrix about the object's own place (identity for ClipPose::None).
glm::mat4 clipPoseMatrix(const eng::Animator& animator);

} // namespace render
