#include "economy/ButtonClick.h"

#include "platform/core/World.h"
#include "platform/math/VectorMath.h"
#include "shell/SA.h"

namespace zr {
namespace {

constexpr float kPressedScale = 0.875f;
constexpr float kScaleSpeed = 3.0f;  // scale units per second of real time

}  // namespace

void ButtonClick::Start() {
    tr = &GetTransform();
}

void ButtonClick::OnEnable() {
    firstDown = false;
}

void ButtonClick::OnDisable() {
    // Without this a button hidden mid-press (a purchase greys it on the click) would stay
    // shrunk, and the next press would take the shrunk size as its rest scale.
    if (startAnimate && firstDown) Node().SetLocalScale(currentScale);
    startAnimate = false;
    animateUp = false;
}

Transform& ButtonClick::Node() {
    if (!tr) tr = &GetTransform();
    return *tr;
}

void ButtonClick::OnPointerDown(const PointerEventData& /*eventData*/) {
    if (!firstDown) {
        currentScale = Node().LocalScale();
        firstDown = true;
    }
    startAnimate = true;
    animateUp = false;
    if (callOnHold) Click();
}

void ButtonClick::OnPointerUp(const PointerEventData& /*eventData*/) {
    animateUp = true;
}

void ButtonClick::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (!callOnHold) Click();
}

void ButtonClick::Click() {
    if (singleClick) {
        if (_clickedOnce) return;
        _clickedOnce = true;
    }
    onClick.Invoke();
    SA::PlayHaptic(HapticTypes::LightImpact);
}

void ButtonClick::LateUpdate() {
    if (!startAnimate) return;
    Transform& node = Node();
    const glm::vec3 target = animateUp ? currentScale : currentScale * kPressedScale;
    const float step = kScaleSpeed * GetWorld().time.unscaledDeltaTime;
    node.SetLocalScale(MoveTowards(node.LocalScale(), target, step));
    if (animateUp && node.LocalScale() == currentScale) startAnimate = false;
}

}  // namespace zr
