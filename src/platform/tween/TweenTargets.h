#pragma once
// Tweens of UI values, for any component with these members (images and texts):
//   Fade: Color GetColor() const, void SetColor(const Color&)
//   Fill: float GetFillAmount() const, void SetFillAmount(float)
// The tween stops silently when the component is destroyed.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/tween/Tweens.h"

namespace zr {

// The colour's alpha to `endAlpha` over `duration` seconds (other channels untouched).
template <class T>
Tween Fade(T& target, float endAlpha, float duration) {
    T* t = &target;
    return Tweens::Of(target.GetWorld())
        .To(
            target, [t] { return t->GetColor().a; },
            [t](float alpha) {
                Color c = t->GetColor();
                c.a = alpha;
                t->SetColor(c);
            },
            endAlpha, duration);
}

// The fill amount to `end` over `duration` seconds.
template <class T>
Tween Fill(T& target, float end, float duration) {
    T* t = &target;
    return Tweens::Of(target.GetWorld())
        .To(
            target, [t] { return t->GetFillAmount(); }, [t](float fill) { t->SetFillAmount(fill); },
            end, duration);
}

}  // namespace zr
