#pragma once
// TweenAnimation: a designer-configured tween on its own object (or `target`). It plays on
// Start when autoPlay is set and nothing told it otherwise before. The start value is read
// when it first plays; Restart goes back to that value. The tween is made on first use and
// kept after it ends, so it can be replayed. Fade and Fill need a bound target:
//   animation.BindColor(text);   animation.BindFill(image);

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimationSettings.h"

namespace zr {

class TweenAnimation : public Component {
  public:
    TweenAnimationSettings settings;
    Ref<Transform> target;  // null: this component's own transform

    TweenAnimation() = default;
    explicit TweenAnimation(TweenAnimationSettings configured) : settings(configured) {}

    // Plays from where it stands (from the start the first time).
    void Play();
    void Pause();
    // Back to the start value and plays from there (delay included).
    void Restart();
    bool IsPlaying() const { return tween_.IsPlaying(); }

    // The colour target of a Fade: any component with GetColor / SetColor.
    template <class T>
    void BindColor(T& component) {
        T* c = &component;
        valueLink_ = component.GetLifeline();
        getValue_ = [c] { return c->GetColor().a; };
        setValue_ = [c](float alpha) {
            Color color = c->GetColor();
            color.a = alpha;
            c->SetColor(color);
        };
    }
    // The fill target of a Fill: any component with GetFillAmount / SetFillAmount.
    template <class T>
    void BindFill(T& component) {
        T* c = &component;
        valueLink_ = component.GetLifeline();
        getValue_ = [c] { return c->GetFillAmount(); };
        setValue_ = [c](float fill) { c->SetFillAmount(fill); };
    }

    void Start() override;
    void OnDestroy() override;

  private:
    // Makes the tween (paused) if there is none; false when it cannot be made.
    bool Ensure();

    Tween tween_;
    bool touched_ = false;  // Play, Pause or Restart was called
    LifelineWatch valueLink_;
    std::function<float()> getValue_;
    std::function<void(float)> setValue_;
};

}  // namespace zr
