// A 3D text label: written at its object's drawn place, sized by perspective, with a soft
// shadow, depth-tested against the 3D pass.
#pragma once
#include <glm/glm.hpp>

#include "platform/Text.hpp"
#include "render/FrameView.hpp"
#include "render/OverlayBatch.hpp"

namespace render {

// Screen alignment of a text alignment: -1 left, 0 centre, 1 right.
int alignOf(eng::TextAlignment alignment);

void emitLabel(OverlayBatch& labels, const eng::TextMesh& text, const glm::mat4& model, const FrameView& view);

} // namespace render
