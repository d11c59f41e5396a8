// Sparks of a burst into the depth-tested label batch.
#include "render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

namespace render {

void emitParticles(OverlayBatch& labels, const eng::ParticleEffect& fx, const glm::mat4& model, const FrameView& view) {
    double age = view.now - fx.lastPlayTime();
    // Draws nothing before the first play or once the duration has passed, so k below runs from 0
    // towards 1.
    if (fx.playCount() == 0 || age < 0.0 || age >= fx.duration) return;
    float k = static_cast<float>(age / std::max(fx.duration, 0.01f));
    glm::vec3 centre(model[3]);
    for (int i = 0; i < fx.count; ++i) {
        // A golden-angle spread, turned by the burst number so bursts differ.
        float a = static_cast<float>(i) * 2.399f + static_cast<float>(fx.playCount());
        // Steps of 0.618 wrapped to below 1 spread the upward part of the directions between 0.4
        // and 1.4 without a random source.
        float up = std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        glm::vec3 dir(std::cos(a), 0.4f + up, std::sin(a));
        // Outward travel is linear in k and the drop quadratic: halfway through, a spark is one
        // dir length out and 0.375 lower.
        glm::vec3 p = centre + dir * (k * 2.0f) + glm::vec3(0, -k * k * 1.5f, 0);
        glm::vec3 s;
        if (!view.project(p, s)) continue;
        float px = fx.size * view.pixelsPerUnitAtOne / s.z * 1.7f * (1.0f - k * 0.5f);
        glm::vec4 col = fx.color;
        col.w *= 1.0f - k;
        labels.setDepth(view.labelDepth(p));
        labels.quad({s.x, s.y}, {px, px}, col, i % 3 ? Shape::Star : Shape::Circle, a);
    }
}

} // namespace render
