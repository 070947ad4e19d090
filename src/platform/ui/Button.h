#pragma once
// Button: runs its onClick actions when clicked while interactable (and enabled).

#include "platform/core/Component.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/PointerEvents.h"

namespace zr {

class Button : public Component, public IPointerClickHandler {
  public:
    ActionList<> onClick;
    bool interactable = true;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace zr
