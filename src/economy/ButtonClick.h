#pragma once
// ButtonClick: the press button. Runs its onClick actions on click (or on pointer down with
// callOnHold), then asks for a light haptic; while pressed it shrinks to 0.875 of its rest
// scale and grows back when released, at 3 scale units per second of real time. A disabled
// ButtonClick gets no pointer events and does not animate.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/PointerEvents.h"

namespace zr {

class ButtonClick : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler {
  public:
    // Designer-set.
    bool singleClick = false;  // the actions run only once in the component's life
    bool callOnHold = false;   // run the actions on pointer down instead of on click
    ActionList<> onClick;

    // Run-time state.
    bool _clickedOnce = false;     // never cleared
    bool startAnimate = false;     // a press animation runs
    bool animateUp = false;        // released: going back to the rest scale
    Ref<Transform> tr;             // own transform, taken on the first frame
    glm::vec3 currentScale{1.0f};  // rest scale, taken at the first press after each enable
    bool firstDown = false;        // the rest scale was taken since the last enable

    // The click action: onClick and a light haptic (once only with singleClick).
    void Click();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    void Start() override;       // tr = own transform
    void OnEnable() override;    // forgets the rest scale
    void OnDisable() override;   // an interrupted press leaves the button at its rest scale
    void LateUpdate() override;  // the press animation step

  private:
    Transform& Node();
};

}  // namespace zr
