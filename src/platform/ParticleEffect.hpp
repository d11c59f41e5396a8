// A burst of particles the renderer draws when played. Game code only calls play(); the
// renderer reads playCount() and lastPlayTime() to start a burst of `count` particles of
// `size` in `color` that lasts `duration` scaled seconds.
#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

class ParticleEffect final : public Component {
    ENG_COMPONENT(ParticleEffect)
public:
    Vec4 color{1.0f};
    int count = 20;
    float duration = 1.0f;
    float size = 0.1f;

    void fields(FieldVisitor& f) override {
        f("color", color);
        f("count", count);
        f("duration", duration);
        f("size", size);
    }
    bool isBehaviour() const override { return false; }

    // Starts a new burst (an earlier one still in the air keeps going).
    void play();
    // Bursts started so far, and the scaled game time of the last one (negative: never).
    std::uint64_t playCount() const { return playCount_; }
    double lastPlayTime() const { return lastPlayTime_; }
    // True while the last burst is still within its duration.
    bool isPlaying() const;

private:
    std::uint64_t playCount_ = 0;
    double lastPlayTime_ = -1.0;
};

} // namespace eng
