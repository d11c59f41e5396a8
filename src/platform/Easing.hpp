// Easing curves for tweens: the usual Penner set plus flash curves, named so scene files can
// say "OutQuad". Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace eng {

enum class Ease : std::int32_t {
    Unset, // the default curve, OutQuad
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Names in declaration order, for scene files.
std::span<const std::string_view> enumNames(Ease);

// The eased fraction for t in [0, 1] (t is clamped); Unset uses the default curve.
float ease(Ease curve, float t);

} // namespace eng
