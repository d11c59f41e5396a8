// 3D labels into the depth-tested label batch.
#include "render/LabelEmitter.hpp"

namespace render {

int alignOf(eng::TextAlignment a) {
    return a == eng::TextAlignment::Left ? -1 : a == eng::TextAlignment::Right ? 1 : 0;
}

void emitLabel(OverlayBatch& labels, const eng::TextMesh& text, const glm::mat4& model, const FrameView& view) {
    glm::vec3 s;
    glm::vec3 p(model[3]);
    if (!view.project(p, s) || text.text().empty()) return;
    // fontSize is in world units: scale by perspective to pixels.
    float px = text.fontSize * view.pixelsPerUnitAtOne / s.z;
    glm::vec4 col = text.color;
    labels.setDepth(view.labelDepth(p));
    labels.text(text.text(), {s.x + 2.0f, s.y - 2.0f - px * 0.35f}, px, {0, 0, 0, col.w * 0.5f},
                alignOf(text.alignment), false);
    labels.text(text.text(), {s.x, s.y - px * 0.35f}, px, col, alignOf(text.alignment));
}

} // namespace render
