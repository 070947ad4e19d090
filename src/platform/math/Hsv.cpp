/*
 * Splits the hue circle into six sectors; in each, one channel holds v, one holds p and the third
 * ramps between them.
 */
#include "platform/math/Hsv.h"

#include <cmath>

namespace zr {

Color HSVToRGB(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    const float sector = (h - std::floor(h)) * 6.0f;
    const float whole = std::floor(sector);
    const float f = sector - whole;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // A tiny negative h can round to a fraction of exactly 1, hence sector 6, which the modulo
    // brings back to 0.
    switch (static_cast<int>(whole) % 6) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace zr
