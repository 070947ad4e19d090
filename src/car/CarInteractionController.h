#pragma once
// CarInteractionController: sits on the car's contact object (the one with the car's collision
// volume). On every trigger entry it calls Interact on the IInteractable found on the other
// shape's own object (not its parents or children); on every solid collision start it does the
// same with IHittable. player = this contact object's transform. Nothing else happens.

#include "platform/core/Component.h"

namespace zr {

class CarInteractionController : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace zr
