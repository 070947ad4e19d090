#pragma once
// FinishLineManager: the finish line of a level template. On car contact it raises
// OnPlayerArriveFinishLine with playerPosSetter (every contact; the player argument is unused).

#include "car/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class FinishLineManager : public Component, public IInteractable {
  public:
    Ref<Transform> playerPosSetter;  // marker sent with the arrival; designer-set

    void Interact(Transform& player) override;
};

}  // namespace zr
