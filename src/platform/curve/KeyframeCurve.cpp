/*
 * Evaluates and edits a curve of keys, and reads one from JSON. Evaluation, insertion and moving
 * find their place by a binary search over keys_, which is valid only while the keys are sorted by
 * time with no time repeated. The constructor sets up that order and the edits keep it by
 * inserting at the searched position. Keys filled in through Reflect need a SortKeys call before
 * the curve is used.
 */
#include "platform/curve/KeyframeCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace zr {
namespace {

// The object form of a curve in JSON.
struct KeyList {
    std::vector<Keyframe> keys;
    template <class V>
    void Reflect(V& v) {
        v("keys", keys);
    }
};

}  // namespace

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    SortKeys();
}

void KeyframeCurve::SortKeys() {
    // The sort is stable, so of several keys at one time the first given stays in front and is the
    // one std::unique keeps.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_.erase(std::unique(keys_.begin(), keys_.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
                keys_.end());
}

// Index of the first key strictly later than `time`, or KeyCount() if there is none. With keys at
// 0, 1 and 2, time 1 gives 2, so a key at exactly `time` sits one before the result; AddKey and
// MoveKey look for a clash there.
int KeyframeCurve::IndexAfter(float time) const {
    const auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(it - keys_.begin());
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Negated so that a NaN time also ends here instead of reaching the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave a time strictly between the first and last key, so both neighbours
    // exist.
    const int next = IndexAfter(time);
    const Keyframe& a = keys_[next - 1];
    const Keyframe& b = keys_[next];
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. Keys (0, 0)
    // and (2, 10) with flat tangents give 5 at time 1: s is 0.5 and both value weights are 0.5.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * a.outTangent * span +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * b.inTangent * span;
}

Keyframe KeyframeCurve::GetKey(int index) const {
    if (index < 0 || index >= KeyCount()) {
        LogError("curve: key {} asked of a curve with {} keys", index, KeyCount());
        return {};
    }
    return keys_[index];
}

int KeyframeCurve::AddKey(const Keyframe& key) {
    const int at = IndexAfter(key.time);
    if (at > 0 && keys_[at - 1].time == key.time) return -1;
    keys_.insert(keys_.begin() + at, key);
    return at;
}

int KeyframeCurve::AddKey(float time, float value) {
    const int at = AddKey(Keyframe{time, value, 0.0f, 0.0f});
    if (at < 0) return -1;
    // The neighbours' slopes depend on the new key, so they are recomputed too, replacing any
    // tangents set by hand.
    for (int i = std::max(0, at - 1); i <= std::min(KeyCount() - 1, at + 1); ++i)
        SmoothTangents(i);
    return at;
}

void KeyframeCurve::SmoothTangents(int index) {
    Keyframe& key = keys_[index];
    float slope = 0.0f;
    if (index > 0 && index + 1 < KeyCount()) {
        const Keyframe& before = keys_[index - 1];
        const Keyframe& after = keys_[index + 1];
        // Positive only when the values rise on both sides or fall on both; a peak, a trough or an
        // equal neighbour keeps slope 0.
        const bool monotone = (key.value - before.value) * (after.value - key.value) > 0.0f;
        if (monotone) {
            // Catmull-Rom slope, limited so the segment stays monotone (Fritsch-Carlson).
            const float left = (key.value - before.value) / (key.time - before.time);
            const float right = (after.value - key.value) / (after.time - key.time);
            const float limit = 3.0f * std::min(std::abs(left), std::abs(right));
            // Keys (0, 0), (1, 1), (2, 10): left is 1, right 9, limit 3, so the middle slope of 5
            // is cut to 3.
            slope = std::clamp((after.value - before.value) / (after.time - before.time), -limit,
                               limit);
        }
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

int KeyframeCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= KeyCount()) {
        LogError("curve: cannot move key {} of a curve with {} keys", index, KeyCount());
        return -1;
    }
    Keyframe moved = key;
    const float oldTime = keys_[index].time;
    // Taken out before the search so the key cannot clash with itself; its old time is then free
    // to fall back on.
    keys_.erase(keys_.begin() + index);
    const int clash = IndexAfter(moved.time);
    if (clash > 0 && keys_[clash - 1].time == moved.time) moved.time = oldTime;
    return AddKey(moved);
}

void KeyframeCurve::RemoveKey(int index) {
    if (index < 0 || index >= KeyCount()) {
        LogError("curve: cannot remove key {} of a curve with {} keys", index, KeyCount());
        return;
    }
    keys_.erase(keys_.begin() + index);
}

bool JsonValue<KeyframeCurve>::Read(const Json& j, KeyframeCurve& curve, const std::string& path,
                                    JsonReport& report) {
    std::vector<Keyframe> keys;
    if (j.is_array()) {
        if (!ReadJsonValue(j, keys, path, report)) return false;
    } else if (j.is_object()) {
        KeyList holder;
        if (!ReadJsonValue(j, holder, path, report)) return false;
        keys = std::move(holder.keys);
    } else {
        return false;
    }
    const std::size_t given = keys.size();
    // Assigned only once the keys have been read, so a failed read leaves the curve as it was.
    curve = KeyframeCurve(std::move(keys));
    if (static_cast<std::size_t>(curve.KeyCount()) != given) {
        report.warnings.push_back(report.file + ": field \"" + path +
                                  "\" has keys at the same time; the first is kept");
    }
    return true;
}

}  // namespace zr
