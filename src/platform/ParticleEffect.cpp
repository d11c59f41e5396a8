// Particle effect: play() only records the burst; drawing is the renderer's.
#include "platform/ParticleEffect.hpp"

#include "platform/Time.hpp"

namespace eng {

void ParticleEffect::play() {
    ++playCount_;
    lastPlayTime_ = time().time;
}

bool ParticleEffect::isPlaying() const {
    return playCount_ > 0 && time().time < lastPlayTime_ + static_cast<double>(duration);
}

} // namespace eng
