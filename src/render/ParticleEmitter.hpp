// A particle effect's burst: sparks thrown out from the object and falling, fading over the
// effect's duration. Placed from the burst's age alone, so drawing changes nothing.
#pragma once
#include <glm/glm.hpp>

#include "platform/ParticleEffect.hpp"
#include "render/FrameView.hpp"
#include "render/OverlayBatch.hpp"

namespace render {

void emitParticles(OverlayBatch& labels, const eng::ParticleEffect& effect, const glm::mat4& model,
                   const FrameView& view);

} // namespace render
