/*
 * Passes a pointer click on to the onClick actions, provided the button is interactable and
 * active.
 */
#include "platform/ui/Button.h"

namespace zr {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace zr
