/*
 * Passes the car's physics contacts on to whatever was touched, handing over this object's
 * transform.
 */
#include "car/CarInteractionController.h"

#include "car/IHittable.h"
#include "car/IInteractable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace zr {

void CarInteractionController::OnTriggerEnter(Collider& other) {
    if (auto* interactable = other.GetGameObject().GetComponent<IInteractable>()) {
        interactable->Interact(GetTransform());
    }
}

void CarInteractionController::OnCollisionEnter(const Collision& collision) {
    // A collision without a collider is dropped before its game object is asked for.
    if (!collision.collider) return;
    if (auto* hittable = collision.GetGameObject().GetComponent<IHittable>()) {
        hittable->Hit(GetTransform());
    }
}

}  // namespace zr
