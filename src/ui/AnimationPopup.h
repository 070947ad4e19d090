#pragma once
// AnimationPopup: makes a UI element pop in whenever it is shown: its scale follows a curve
// from 0 through a short overshoot to its design scale, at 4 curve units per second of scaled
// time (0.25 s with the built-in curve 0 -> 1.1 at 0.5 -> 1 at 1). StartPopup(true) runs the
// pop backwards, shrinking the element away.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/curve/KeyframeCurve.h"

namespace zr {

class Transform;

class AnimationPopup : public Component {
  public:
    Ref<Transform> tr;            // the element's own transform, taken when created
    bool reverse = false;         // the pop runs backwards
    glm::vec3 currentScale{1};    // the design scale, taken when created
    bool startAnimation = false;  // a pop is running
    float t = 0.0f;               // position on the curve's time axis
    bool ownCurve = false;        // designer-set: use scaleCurve as it is
    KeyframeCurve scaleCurve;     // designer-set: scale factor over curve time

    // Starts a pop forwards (from curve time 0) or backwards (from the last key's time).
    void StartPopup(bool reverse);
    // Unless ownCurve: scaleCurve = the built-in curve.
    void SetCurve();
    // Local scale = currentScale x the curve at t.
    void ResetScale();
    // One step of a running pop (after all per-frame updates).
    void PopupAnimation();

    void Awake() override;       // tr, currentScale
    void OnEnable() override;    // a forward pop from the start
    void LateUpdate() override;  // PopupAnimation

  private:
    float LastKeyTime() const;
};

}  // namespace zr
