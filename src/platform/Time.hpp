// Global game time: scale, fixed step length and the frame's scaled delta.
// Owned by the World; survives scene loads. All times are in seconds.
#pragma once
#include <cstdint>

namespace eng {

inline constexpr float kDefaultFixedStep = 0.02f;
inline constexpr float kDefaultTimeScale = 1.0f;
inline constexpr float kDefaultMaximumDelta = 1.0f / 3.0f;

// The settings a temporary slowdown (slow motion) will return to, kept while it is in force.
// They live with the time settings rather than in the component that slowed time, because
// that component may go with its scene before its restore comes.
struct HeldTimeSettings {
    bool held = false;
    float timeScale = kDefaultTimeScale;
    float fixedDeltaTime = kDefaultFixedStep;
};

struct Time {
    float timeScale = kDefaultTimeScale;           // game seconds per real second; 0 stops game time
    float fixedDeltaTime = kDefaultFixedStep;      // game seconds per fixed step
    float maximumDeltaTime = kDefaultMaximumDelta; // cap on one frame's real delta
    float deltaTime = 0.0f;                        // scaled frame time; reads as fixedDeltaTime during fixed steps
    float unscaledDeltaTime = 0.0f;
    double time = 0.0; // scaled game time, this frame's delta included
    double realTime = 0.0;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    HeldTimeSettings beforeSlowdown; // set while a slowdown is in force
};

} // namespace eng
