/*
 * Turns normalised time into eased progress and converts eases to and from their names. Evaluate
 * settles the two ends first, then picks a formula by ease, so the formulas and helpers see only t
 * strictly between 0 and 1. The power, bounce and flash helpers are shared by several eases. The
 * name table is indexed by the enumeration's number, which ties its order to Ease.h.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace zr {
namespace {

constexpr std::array<const char*, 36> kNames = {
    "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};
// Catches a missing or extra name, but not two names swapped: the order must be kept by hand.
static_assert(static_cast<int>(Ease::InOutFlash) + 1 == static_cast<int>(kNames.size()));

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float In(float t, float power) {
    return std::pow(t, power);
}
// In turned around: time runs backwards and the result is taken from 1, so the curve starts fast
// and ends slowly.
float Out(float t, float power) {
    return 1.0f - std::pow(1.0f - t, power);
}
float InOut(float t, float power) {
    // The factor makes the halves meet at 0.5: for power 2, 2 * 0.5 * 0.5 = 0.5.
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Four parabolas of equal curvature. The first climbs to 1 at t = 1/2.75; the others dip to 0.75,
// 0.9375 and 0.984375 and return to 1. At t = 0.5 the second applies: t becomes about -0.0455 and
// the result is about 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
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

// Three half-swings 0 -> 1 -> 0 -> 1.
float Flash(float t) {
    const float x = t * 3.0f;
    const float whole = std::floor(x);
    const float f = x - whole;
    // Odd swings run backwards: t = 0.4 gives x = 1.2, so swing 1 at 0.2, and the result is 0.8.
    return static_cast<int>(whole) % 2 == 0 ? f : 1.0f - f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN also ends here and gives 0.
    if (!(t > 0.0f)) return 0.0f;
    // Some formulas miss their ends slightly, so the exact values come from these two checks:
    // OutExpo at 1 would give 1 - 1/1024.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return In(t, 2);
        case Ease::Unset:
        case Ease::OutQuad:
            return Out(t, 2);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        case Ease::InQuint:
            return In(t, 5);
        case Ease::OutQuint:
            return Out(t, 5);
        case Ease::InOutQuint:
            return InOut(t, 5);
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
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) *
                   std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            // A sine whose swing around 1 shrinks as t grows.
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) +
                   1.0f;
        case Ease::InOutElastic: {
            // Both halves share this sine. At t = 0.5 it is -1, so each half gives 0.5 and the
            // curve does not jump.
            const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
        case Ease::InBack:
            // Negative until t reaches about 0.63, where the cubic term overtakes the square: at t
            // = 0.5 the result is about -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return t < 0.5f
                       ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) +
                          2.0f) /
                             2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 uses
            // OutBounce(0.5) and gives about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return Flash(t);
        case Ease::InFlash:
            // The curve bends the time, not the value: t = 0.5 becomes 0.25, which is 0.75 of the
            // first swing.
            return Flash(In(t, 2));
        case Ease::OutFlash:
            return Flash(Out(t, 2));
        case Ease::InOutFlash:
            return Flash(InOut(t, 2));
    }
    // Reached by numbers outside the enumeration, which thus act as OutQuad.
    return Out(t, 2);
}

const char* EaseName(Ease ease) {
    // A negative number turns into a huge index here, so the one comparison below covers both
    // ends.
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : "?";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace zr
