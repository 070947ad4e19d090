#pragma once
// Gradient: a colour ramp over time 0..1 made of colour keys and alpha keys, each blended
// linearly between neighbouring keys and held beyond the first and last key.
// Keys are kept in increasing time order by whoever fills them.

#include <cstddef>
#include <vector>

#include "platform/math/Color.h"

namespace zr {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // Colour and alpha at `time` (clamped to 0..1). No keys: white, alpha 1.
    Color Evaluate(float time) const {
        const float t = time < 0.0f ? 0.0f : (time > 1.0f ? 1.0f : time);
        Color rgb = Color::White();
        if (!colorKeys.empty()) {
            rgb = Sample(colorKeys, t, [](const GradientColorKey& k) { return k.color; });
        }
        float alpha = 1.0f;
        if (!alphaKeys.empty()) {
            alpha = Sample(alphaKeys, t, [](const GradientAlphaKey& k) {
                        return Color(0, 0, 0, k.alpha);
                    }).a;
        }
        return rgb.WithAlpha(alpha);
    }

  private:
    template <class Key, class Value>
    static Color Sample(const std::vector<Key>& keys, float t, Value value) {
        if (t <= keys.front().time) return value(keys.front());
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].time) continue;
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return Lerp(value(keys[i - 1]), value(keys[i]), f);
        }
        return value(keys.back());
    }
};

}  // namespace zr
