#include "economy/UIManager.h"

#include <cmath>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "tools/BusSystem.h"

namespace zr {
namespace {

constexpr float kIconFillDuration = 0.5f;
constexpr float kIconScaleDuration = 0.25f;
constexpr float kSpeedBarLead = 0.1f;

// An integral number in plain digits, as the invariant general format writes it.
std::string Digits(float value) {
    if (!std::isfinite(value)) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value) + 0.0);  // no "-0"
    return text;
}

}  // namespace

void UIManager::OnEnable() {
    BusSystem::OnSetNitroFill.Subscribe(this, &UIManager::SetNitroFill);
    BusSystem::OnSetCarSpeedMeter.Subscribe(this, &UIManager::SetCarSpeedMeter);
}

void UIManager::OnDisable() {
    BusSystem::OnSetNitroFill.Unsubscribe(this, &UIManager::SetNitroFill);
    BusSystem::OnSetCarSpeedMeter.Unsubscribe(this, &UIManager::SetCarSpeedMeter);
}

void UIManager::Start() {
    if (nitroFill) nitroFill->SetFillAmount(0.0f);
    if (speedFill) speedFill->SetFillAmount(0.0f);
    if (speedText) speedText->SetText("0");
    shownSpeed_.reset();
    if (nitroIcon) startIcon = nitroIcon->LocalScale();
    if (nitroAnimation) nitroAnimation->Pause();
    if (nitroIcon) Tweens::Of(GetWorld()).Scale(*nitroIcon, startIcon, kIconScaleDuration);
    if (nitroIconFill) Fill(*nitroIconFill, 0.0f, 0.0f);
}

void UIManager::SetNitroFill(float current, float max, float duration) {
    const float ratio = current / max;
    if (nitroFill) Fill(*nitroFill, ratio, duration);
    if (ratio >= 1.0f) {
        if (!nitroIconFill) return;
        if (iconFill_.IsActive()) return;  // already filling: it plays the animation when full
        Ref<TweenAnimation> animation = nitroAnimation;
        iconFill_ = Fill(*nitroIconFill, 1.0f, kIconFillDuration).OnComplete([animation] {
            if (animation) animation->Play();
        });
        return;
    }
    // A meter emptied before the icon was full must not play the full-meter animation later.
    iconFill_.Kill();
    if (nitroAnimation) nitroAnimation->Pause();
    if (nitroIcon) Tweens::Of(GetWorld()).Scale(*nitroIcon, startIcon, kIconScaleDuration);
    if (nitroIconFill) Fill(*nitroIconFill, 0.0f, 0.0f);
}

void UIManager::SetCarSpeedMeter(float current, float maxSpeed) {
    currentCarSpeed = current;
    maxCarSpeed = maxSpeed;
    speedMeterSequence.Kill();
    float ratio = current / maxSpeed;
    const float present = speedFill ? speedFill->GetFillAmount() : 0.0f;
    float duration = fillDurationMultiplier * std::abs(ratio - present);
    if (current == 0.0f && maxSpeed == 0.0f) {
        if (speedText) speedText->SetText("0");
        shownSpeed_.reset();
        duration = 0.0f;
        ratio = 0.0f;
    } else if (Text* text = speedText.Get()) {
        // The number is written only when it changes (most frames show the one before).
        const float shown = std::floor(speedMin + (speedMax - speedMin) * Clamp01(ratio));
        if (!shownSpeed_ || shownOn_ != text || !(*shownSpeed_ == shown)) {
            text->SetText(Digits(shown));
            shownSpeed_ = shown;
            shownOn_ = text;
        }
    }
    if (!speedFill) return;
    // A top speed of 0 with a moving car gives an endless ratio: show a full bar at once.
    if (!std::isfinite(duration)) duration = 0.0f;
    speedMeterSequence = Tweens::Of(GetWorld()).NewSequence(*speedFill);
    speedMeterSequence.Append(Fill(*speedFill, ratio + kSpeedBarLead, duration));
}

}  // namespace zr
