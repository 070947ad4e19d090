#include "world/ZombieRagDollController.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/ZombieController.h"
#include "world/ZombieSettings.h"

namespace zr {

void ZombieRagDollController::GetRagDollBits() {
    ragDollColliders.clear();
    limbsRigidbodies.clear();
    hipBody_ = nullptr;
    ZombieController* zombie = zombieController.Get();
    GameObject* hip = zombie ? zombie->ragDollHip.Get() : nullptr;
    if (!hip) return;
    hipBody_ = hip->GetComponent<Rigidbody>();
    for (Collider* shape : hip->GetComponentsInChildren<Collider>())
        ragDollColliders.emplace_back(shape);
    swept_.clear();
    for (Rigidbody* body : hip->GetComponentsInChildren<Rigidbody>()) {
        limbsRigidbodies.emplace_back(body);
        const CollisionDetectionMode mode = body->GetCollisionDetectionMode();
        if (mode != CollisionDetectionMode::Discrete) swept_.push_back({body, mode});
    }
}

void ZombieRagDollController::RagDollModeOn() {
    frozen_ = false;
    SetSweeping(true);
    ZombieController* zombie = zombieController.Get();
    if (zombie) {
        if (Animator* animator = zombie->animator.Get()) animator->SetEnabled(false);
    }
    for (const Ref<Collider>& shape : ragDollColliders) {
        if (Collider* c = shape.Get()) c->SetEnabled(true);
    }
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        if (Rigidbody* b = body.Get()) b->SetKinematic(false);
    }
    if (!zombie) return;
    if (CapsuleCollider* main = zombie->mainCapsuleCollider.Get()) main->SetEnabled(false);
    if (Rigidbody* main = zombie->mainRigidbody.Get()) main->SetKinematic(true);
}

void ZombieRagDollController::RagDollModeOff() {
    frozen_ = false;
    SetSweeping(true);
    for (const Ref<Collider>& shape : ragDollColliders) {
        if (Collider* c = shape.Get()) c->SetEnabled(false);
    }
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        if (Rigidbody* b = body.Get()) b->SetKinematic(true);
    }
    ZombieController* zombie = zombieController.Get();
    if (!zombie) return;
    if (Animator* animator = zombie->animator.Get()) animator->SetEnabled(true);
    if (CapsuleCollider* main = zombie->mainCapsuleCollider.Get()) main->SetEnabled(true);
    if (Rigidbody* main = zombie->mainRigidbody.Get()) main->SetKinematic(false);
}

void ZombieRagDollController::ActivateVelocity() {
    ZombieController* zombie = zombieController.Get();
    if (!zombie || !zombie->zombieSettings) return;
    const Transform* direction = zombie->hitForceDirection.Get();
    if (!direction) return;
    const glm::vec3 force = direction->Forward() * zombie->zombieSettings->DeadForcePower;
    // Per bone shape, on the body that carries it: a stiff limb is pushed as hard as its
    // bones would be apart.
    for (const Ref<Collider>& shape : ragDollColliders) {
        Collider* c = shape.Get();
        if (Rigidbody* b = c ? c->AttachedRigidbody() : nullptr)
            b->AddForce(force, ForceMode::Force);
    }
}

void ZombieRagDollController::Freeze() {
    frozen_ = true;
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        if (Rigidbody* b = body.Get()) b->Sleep();
    }
}

void ZombieRagDollController::Thaw() {
    frozen_ = false;
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        if (Rigidbody* b = body.Get()) b->WakeUp();
    }
}

void ZombieRagDollController::SetSweeping(bool on) {
    if (on == sweeping_) return;
    sweeping_ = on;
    for (const Swept& swept : swept_) {
        if (Rigidbody* b = swept.body.Get())
            b->SetCollisionDetectionMode(on ? swept.mode : CollisionDetectionMode::Discrete);
    }
}

}  // namespace zr
