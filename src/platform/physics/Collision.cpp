/*
 * Forwards to the other collider, so `collider` must be set before either accessor is called.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace zr {

GameObject& Collision::GetGameObject() const {
    return collider->GetGameObject();
}

Transform& Collision::GetTransform() const {
    return collider->GetTransform();
}

}  // namespace zr
