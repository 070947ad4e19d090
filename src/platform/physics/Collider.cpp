/*
 * Passes the component's life cycle and shape edits on to the physics world: Awake and OnDestroy
 * take and return scene room, OnEnable and OnDisable register and unregister. An edit made while
 * unregistered only stores its value, since there is no entry to queue.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zr {

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

// Walks from this object up through its parents, so the nearest enabled body wins; a disabled one
// is passed over and the search goes on above it.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* node = &GetTransform(); node; node = node->Parent()) {
        Rigidbody* body = node->GetGameObject().GetComponent<Rigidbody>();
        if (body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::Awake() {
    PhysicsWorld::Of(GetWorld()).Scene().AddSpareCollider();
}

void Collider::OnDestroy() {
    // Objects go before systems, so the physics world is still there when the world ends.
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>())
        physics->Scene().DropSpareCollider();
}

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Register(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (physics_) physics_->Scene().Queue(*entry_);
}

}  // namespace zr
