#pragma once
// NitroController: a nitro pickup of a level template. On car contact it vanishes (its object
// is deactivated) and adds nitroAmount to the nitro meter through OnCollectNitro (nothing when
// the amount is 0). The player argument is not used.

#include "car/IInteractable.h"
#include "platform/core/Component.h"

namespace zr {

class NitroController : public Component, public IInteractable {
  public:
    float nitroAmount = 0.0f;  // designer-set

    void Interact(Transform& player) override;
};

}  // namespace zr
