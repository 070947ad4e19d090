#pragma once
// CarPlayerFinder: on the car's contact object, next to CarInteractionController. Lets what the
// car touches get from the contact object (the `player` of Interact) to the car itself.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class CarPlayerFinder : public Component {
  public:
    Ref<Transform> playerCar;  // the car's object carrying CarController; designer-set

    // playerCar, or null when unset or gone.
    Transform* GetPlayerCar() const { return playerCar.Get(); }
};

}  // namespace zr
