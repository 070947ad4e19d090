#pragma once
// ZombieCarImpactController: what the car's touch does to a zombie. A living car kills it
// (rammed). A wrecked car gets climbed: the first zombies to touch it jump onto its seats, one
// per seat, first come first served; the rest stand by and attack. Either way the zombie
// stops chasing, and later touches of the wreck (its jump may carry it out of the contact
// volume and back) change nothing.

#include "car/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class ZombieAnimationController;
class ZombieControllerFinder;

class ZombieCarImpactController : public Component, public IInteractable {
  public:
    Ref<ZombieAnimationController> zombieAnimationController;  // designer-set; it jumps
    Ref<ZombieControllerFinder> zombieControllerFinder;        // the one on this object (Awake)

    // player: the car's contact object, carrying CarPlayerFinder.
    void Interact(Transform& player) override;

    void Awake() override;

  private:
    bool reachedWreck_ = false;  // this zombie has jumped or attacked already
};

}  // namespace zr
