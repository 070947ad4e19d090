/*
 * Scales an element along a keyframe curve, one step per LateUpdate. OnEnable and StartPopup
 * choose the direction, place t at that end of the curve and set startAnimation; PopupAnimation
 * moves t until it reaches the other end. Each scale is computed from the currentScale taken in
 * Awake, so repeated pops do not add up.
 */
#include "ui/AnimationPopup.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace zr {

namespace {
constexpr float kCurveUnitsPerSecond = 4.0f;
}  // namespace

void AnimationPopup::Awake() {
    tr = &GetTransform();
    currentScale = GetTransform().LocalScale();
}

void AnimationPopup::OnEnable() {
    SetCurve();
    reverse = false;
    t = 0.0f;
    startAnimation = true;
    ResetScale();
}

void AnimationPopup::StartPopup(bool reverseRun) {
    SetCurve();
    reverse = reverseRun;
    t = reverse ? LastKeyTime() : 0.0f;
    startAnimation = true;
    ResetScale();
}

void AnimationPopup::SetCurve() {
    if (ownCurve) return;
    scaleCurve.Clear();
    scaleCurve.AddKey(0.0f, 0.0f);
    scaleCurve.AddKey(0.5f, 1.1f);
    scaleCurve.AddKey(1.0f, 1.0f);
}

void AnimationPopup::ResetScale() {
    if (Transform* transform = tr.Get()) {
        transform->SetLocalScale(currentScale * scaleCurve.Evaluate(t));
    }
}

void AnimationPopup::PopupAnimation() {
    if (!startAnimation) return;
    const float step = GetWorld().time.deltaTime * kCurveUnitsPerSecond;
    t += reverse ? -step : step;
    ResetScale();
    // Tested after the scale is applied, so the final step is shown too.
    if ((!reverse && t >= LastKeyTime()) || (reverse && t <= 0.0f)) startAnimation = false;
}

void AnimationPopup::LateUpdate() {
    PopupAnimation();
}

float AnimationPopup::LastKeyTime() const {
    const auto& keys = scaleCurve.Keys();
    // Without keys the length is 0 and a pop ends on its first step.
    return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace zr
