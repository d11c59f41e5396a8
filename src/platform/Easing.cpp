// The easing curves in closed form. Elastic uses amplitude 1 and period 0.3 (0.45 in-out),
// Back an overshoot of 1.70158; the flash curves swing start-end-start-end in three legs.
#include "platform/Easing.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Turns a curve and a time fraction into an eased fraction, and supplies the names of the curves.
// ease() settles both ends first, so the formulas in its switch see only t strictly between 0 and
// 1. The power, bounce and flash families go through the small helpers, while the others are
// written out in place. Names are found by the enum's integer value, so this table must keep the
// declaration order.
constexpr std::array<std::string_view, 36> kNames = {
    "Unset",      "Linear",       "InSine",     "OutSine",    "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",    "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    "Flash",      "InFlash",      "OutFlash",   "InOutFlash",
};
// Compares the count only, taking InOutFlash as the last value; the order has to be kept by hand.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutFlash) + 1);

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr int kFlashLegs = 3; // odd, so the last leg ends on the end value

float inPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float outPower(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float inOutPower(float t, int n) {
    float p = static_cast<float>(n);
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

// Four pieces of one parabola, each shifted to its own low point. Because n equals d * d, the
// pieces meet at height 1 where t is 1/d, 2/d and 2.5/d, and the last ends at 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Odd legs run the shape backwards. With the linear shape, t = 0.4 scales to 1.2, which is leg 1
// at 0.2, so the result is 0.8.
float flash(float t, float (*shape)(float)) {
    float scaled = t * static_cast<float>(kFlashLegs);
    int leg = static_cast<int>(std::floor(scaled));
    // At t = 1 the product is 3; this keeps it in leg 2 with fraction 1 instead of starting a
    // fourth leg.
    if (leg >= kFlashLegs) leg = kFlashLegs - 1;
    float s = shape(scaled - static_cast<float>(leg));
    return leg % 2 == 0 ? s : 1.0f - s;
}

float shapeLinear(float u) { return u; }
float shapeIn(float u) { return u * u; }
float shapeOut(float u) { return 1.0f - (1.0f - u) * (1.0f - u); }
float shapeInOut(float u) { return inOutPower(u, 2); }

} // namespace

// The argument only selects the overload; its value is ignored. The span views static storage, so
// it stays valid.
std::span<const std::string_view> enumNames(Ease) { return kNames; }

float ease(Ease curve, float t) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    // Returned exactly because some formulas miss the ends: OutExpo would give 1 - 2^-10 here, and
    // InExpo 2^-10 at 0.
    if (t >= 1.0f) return 1.0f;
    switch (curve) {
        case Ease::Unset:
            // Recurses once, as long as kDefaultEase is not itself Unset.
            return ease(kDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return inPower(t, 2);
        case Ease::OutQuad:
            return outPower(t, 2);
        case Ease::InOutQuad:
            return inOutPower(t, 2);
        case Ease::InCubic:
            return inPower(t, 3);
        case Ease::OutCubic:
            return outPower(t, 3);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return inPower(t, 4);
        case Ease::OutQuart:
            return outPower(t, 4);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InQuint:
            return inPower(t, 5);
        case Ease::OutQuint:
            return outPower(t, 5);
        case Ease::InOutQuint:
            return inOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            // The phase puts the sine at -1 when t = 1, so the growing swing ends on 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            // At t = 0.5 the angle is -pi/2 and s is -1, so both halves meet at 0.5.
            float s = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBack:
            // Negative until t passes kBack / (kBack + 1), about 0.63; t = 0.5 gives about -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            // u runs from 0 to 2, and both halves give 0.5 at u = 1.
            float u = 2.0f * t;
            return t < 0.5f ? (u * u * ((c + 1.0f) * u - c)) / 2.0f
                            : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // outBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return flash(t, shapeLinear);
        case Ease::InFlash:
            return flash(t, shapeIn);
        case Ease::OutFlash:
            return flash(t, shapeOut);
        case Ease::InOutFlash:
            return flash(t, shapeInOut);
    }
    return ease(kDefaultEase, t); // a value outside the enumeration (bad cast): the default
}

} // namespace eng
