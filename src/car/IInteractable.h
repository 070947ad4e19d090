#pragma once
// IInteractable: what the car's contact object calls when it enters this object's trigger.
// The implementer does whatever the contact means (kill, wreck, brake, nitro, finish).

namespace zr {

class Transform;

class IInteractable {
  public:
    virtual ~IInteractable() = default;
    // Called once per trigger entry, after the physics step; player = the car's contact object.
    virtual void Interact(Transform& player) = 0;
};

}  // namespace zr
