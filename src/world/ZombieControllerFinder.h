#pragma once
// ZombieControllerFinder: on the zombie's sub-objects that others touch (contact volume, the
// weapon's target shape), so that a collision shape leads to the zombie's controller.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class ZombieController;

class ZombieControllerFinder : public Component {
  public:
    Ref<zr::ZombieController> ZombieController;  // designer-set

    // The zombie's controller, or null when unset or gone.
    zr::ZombieController* GetZombieController() const { return ZombieController.Get(); }
};

}  // namespace zr
