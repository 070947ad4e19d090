#pragma once
// TweenAnimationSettings: what a designer-configured TweenAnimation plays. In JSON the ease is
// a name ("OutQuad") or a number, the other enumerations are numbers.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/EaseJson.h"
#include "platform/tween/LoopType.h"

namespace zr {

enum class TweenAnimationType : std::int32_t {
    Move,         // world position to endValue
    LocalMove,    // local position to endValue
    Rotate,       // world rotation to endValue (Euler degrees)
    LocalRotate,  // local rotation to endValue (Euler degrees)
    Scale,        // local scale to endValue
    Fade,         // alpha to endFloat (needs a colour target)
    Fill,         // fill amount to endFloat (needs a fill target)
};

struct TweenAnimationSettings {
    TweenAnimationType type = TweenAnimationType::LocalMove;
    glm::vec3 endValue{0.0f};
    float endFloat = 0.0f;
    bool isRelative = false;  // end = start + end value
    float duration = 1.0f;    // seconds
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;  // seconds
    bool autoPlay = true;
    bool ignoreTimeScale = false;

    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("endValue", endValue);
        v("endFloat", endFloat);
        v("isRelative", isRelative);
        v("duration", duration);
        v("ease", ease);
        v("loops", loops);
        v("loopType", loopType);
        v("delay", delay);
        v("autoPlay", autoPlay);
        v("ignoreTimeScale", ignoreTimeScale);
    }
};

}  // namespace zr
