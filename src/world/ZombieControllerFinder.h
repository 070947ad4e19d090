#pragma once
// ZombieControllerFinder: on the zombie's sub-objects that others touch (contact volume, the
// weapon's target shape), so that a collision shape leads to the zombie's controller. To the
// roof weapon it stands for its zombie: an IShootable that forwards to the controller, and
// leads nowhere when the controller is unset or gone.

#include "car/IShootable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class ZombieController;

class ZombieControllerFinder : public Component, public IShootable {
  public:
    Ref<zr::ZombieController> ZombieController;  // designer-set

    // The zombie's controller, or null when unset or gone.
    zr::ZombieController* GetZombieController() const { return ZombieController.Get(); }

    // IShootable, forwarded to the zombie's controller.
    Transform* ShotObject() override;
    Transform* ShotAimPoint() override;
    void Shot() override;
};

}  // namespace zr
