#pragma once
// The data of an Animator: states holding procedural poses and the transitions between them.
// A pose is, per bone (found by object name below the animator), a local rotation over the
// state's normalised time (0 at its start, 1 at the end of one cycle): either keys of Euler
// angles (degrees) blended between, or a function.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace zr {

struct BoneKey {
    float time = 0.0f;         // normalised time
    glm::vec3 rotation{0.0f};  // local Euler angles, degrees

    template <class V>
    void Reflect(V& v) {
        v("time", time);
        v("rotation", rotation);
    }
};

struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;  // by time; the ends hold outside them
    // When set, used instead of the keys: local rotation at a normalised time.
    std::function<glm::quat(float normalizedTime)> pose;

    template <class V>
    void Reflect(V& v) {
        v("bone", bone);
        v("keys", keys);
    }
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds per cycle
    bool loop = true;     // false: holds the last pose
    std::vector<BoneTrack> tracks;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("tracks", tracks);
    }
};

struct AnimatorTransition {
    std::string from;       // state name; "" for any state
    std::string to;         // state name
    std::string trigger;    // fires it (and is used up); "" for when `from` reaches exitTime
    float exitTime = 1.0f;  // normalised time of `from`, for transitions without a trigger
    float duration = 0.1f;  // seconds of cross-fade

    template <class V>
    void Reflect(V& v) {
        v("from", from);
        v("to", to);
        v("trigger", trigger);
        v("exitTime", exitTime);
        v("duration", duration);
    }
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in order, first match wins
    std::string defaultState;                     // "" for the first state
    // Objects below the animator whose place play reads (an aim point): the bones above them
    // are posed even in a world whose frames nobody draws.
    std::vector<std::string> readInPlay;

    template <class V>
    void Reflect(V& v) {
        v("states", states);
        v("transitions", transitions);
        v("defaultState", defaultState);
        v("readInPlay", readInPlay);
    }
};

}  // namespace zr
