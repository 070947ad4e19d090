#pragma once
// Keyframe: one key of a KeyframeCurve. Tangents are slopes (value per unit of time).

namespace zr {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    bool operator==(const Keyframe&) const = default;

    template <class V>
    void Reflect(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

}  // namespace zr
