#pragma once
// KeyframeCurve: a designer curve of keys kept sorted by time, at most one key per time.
// Between neighbouring keys it is the cubic Hermite segment of their values and tangents
// (an infinite tangent makes the segment a step); before the first key and after the last it
// holds that key's value. An empty curve evaluates to 0.
// JSON: an array of keys [{"time":0,"value":0,"inTangent":0,"outTangent":0}, ...] or an
// object {"keys": [...]}; keys are sorted on reading and repeated times keep the first.

#include <string>
#include <vector>

#include "platform/assets/JsonFields.h"
#include "platform/curve/Keyframe.h"

namespace zr {

class KeyframeCurve {
  public:
    KeyframeCurve() = default;
    // Sorted copies of the keys (repeated times keep the first).
    explicit KeyframeCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    // The key at `index`; a zero key (with an error line) for an index outside the curve.
    Keyframe GetKey(int index) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }

    // Inserts the key in time order and returns its index; -1 (nothing added) when a key
    // already sits at that time.
    int AddKey(const Keyframe& key);
    // Adds a key with smooth tangents and re-smooths its neighbours' tangents (flat at
    // peaks, troughs and the ends, so the curve does not overshoot the keys); -1 as above.
    int AddKey(float time, float value);
    // Replaces the key at `index` and returns its new index (order kept). When another key
    // already sits at the new time, the key keeps its old time. -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Removes the key at `index`; a bad index changes nothing.
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }

    template <class V>
    void Reflect(V& v) {
        v("keys", keys_);
    }
    // Restores order after the keys were filled in directly (by Reflect).
    void SortKeys();

  private:
    int IndexAfter(float time) const;
    void SmoothTangents(int index);

    std::vector<Keyframe> keys_;
};

template <>
struct JsonValue<KeyframeCurve> {
    static const char* Name() { return "a curve (an array of keys)"; }
    static bool Read(const Json& j, KeyframeCurve& curve, const std::string& path,
                     JsonReport& report);
};

}  // namespace zr
