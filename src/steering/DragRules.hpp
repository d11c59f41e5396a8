// The rules both drag manipulators share: which axis a letter names, where the finger is along
// the drag axis, whether the driven coordinate is past a limit, and which way the finger asks.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Input.hpp"

namespace steering {

// 0, 1, 2 for the axis letters x, y, z in either case; -1 for anything else.
inline int axisIndex(char16_t a) {
    switch (a) {
        case u'x':
        case u'X':
            return 0;
        case u'y':
        case u'Y':
            return 1;
        case u'z':
        case u'Z':
            return 2;
        default:
            return -1;
    }
}

// The pointer's pixel coordinate along the drag: x for horizontal input, else y.
inline float pointerAlong(const eng::Input& input, bool horizontal) {
    const eng::Vec2 p = input.pointerPosition();
    return horizontal ? p.x : p.y;
}

// A drag starts on a touch that begins, or on a held pointer (a mouse, a scripted finger).
inline bool dragBegins(const eng::Input& in) {
    if (in.touchCount() > 0) return in.touchPhase() == eng::TouchPhase::Began || in.pointerHeld();
    return in.pointerHeld();
}
// It goes on while a touch moves or the pointer is held.
inline bool dragContinues(const eng::Input& in) {
    return (in.touchCount() > 0 && in.touchPhase() == eng::TouchPhase::Moved) || in.pointerHeld();
}

// The units per base step that make a drag over nine tenths of the screen width span the
// limits, cut (not rounded) to hundredths.
inline float stepSpanningLimits(float screenWidth, float basePixelCount, const std::vector<float>& limits) {
    const float usable = screenWidth + screenWidth / -10.0f;
    const float steps = usable / basePixelCount;
    const float q = (limits[1] - limits[0]) / steps * 100.0f;
    return static_cast<float>(static_cast<std::int32_t>(q)) / 100.0f;
}

// Without limits every position counts as past both, so a drag is always let through.
inline bool pastMax(bool useLimits, float current, const std::vector<float>& limits) {
    return !useLimits || current > limits[1];
}
inline bool pastMin(bool useLimits, float current, const std::vector<float>& limits) {
    return !useLimits || current < limits[0];
}

// Whether the finger, from where the drag was anchored, asks for a larger or smaller value.
inline bool asksForIncrease(bool reverse, float pointer, float anchor) {
    return reverse ? pointer < anchor : pointer > anchor;
}
inline bool asksForDecrease(bool reverse, float pointer, float anchor) {
    return reverse ? pointer > anchor : pointer < anchor;
}

} // namespace steering
