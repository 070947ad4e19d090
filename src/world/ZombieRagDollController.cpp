/*
 * Switches a zombie between its animated body and loose ragdoll bones, and lowers or restores the
 * physics work the bones cause. GetRagDollBits has to run first, since the other methods work on
 * the lists it fills. Both mode switches first clear the frozen state and bring back the recorded
 * collision modes and drags, then set the bones one way and the main capsule, main body and
 * animator the other.
 */
#include "world/ZombieRagDollController.h"

#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/ZombieController.h"
#include "world/ZombieSettings.h"

namespace zr {

// Rebuilds the lists from the hip down, so a repeated call adds no duplicates. drags_ matches
// limbsRigidbodies index for index. Call it while the bodies have their own drags and collision
// modes, because the values read here are the ones restored later.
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
    drags_.clear();
    settling_ = false;
    for (Rigidbody* body : hip->GetComponentsInChildren<Rigidbody>()) {
        limbsRigidbodies.emplace_back(body);
        drags_.push_back({body->Drag(), body->AngularDrag()});
        const CollisionDetectionMode mode = body->GetCollisionDetectionMode();
        // Discrete bodies are left out, as SetSweeping would change nothing on them.
        if (mode != CollisionDetectionMode::Discrete) swept_.push_back({body, mode});
    }
}

void ZombieRagDollController::RagDollModeOn() {
    frozen_ = false;
    SetSweeping(true);
    SetSettling(false);
    ZombieController* zombie = zombieController.Get();
    if (zombie) {
        if (Animator* animator = zombie->animator.Get()) animator->SetEnabled(false);
    }
    // The tumble is only for the eye: nothing in play reads a corpse's bones (they meet
    // nothing that acts on the car), so where nobody sees it they stay out of the physics.
    if (GetWorld().framesDrawn) {
        for (const Ref<Collider>& shape : ragDollColliders) {
            if (Collider* c = shape.Get()) c->SetEnabled(true);
        }
        for (const Ref<Rigidbody>& body : limbsRigidbodies) {
            if (Rigidbody* b = body.Get()) b->SetKinematic(false);
        }
    }
    if (!zombie) return;
    // The upright capsule must not collide with the bones' surroundings any more, and as a
    // kinematic body the zombie's root is no longer moved by forces.
    if (CapsuleCollider* main = zombie->mainCapsuleCollider.Get()) main->SetEnabled(false);
    if (Rigidbody* main = zombie->mainRigidbody.Get()) main->SetKinematic(true);
}

void ZombieRagDollController::RagDollModeOff() {
    frozen_ = false;
    SetSweeping(true);
    SetSettling(false);
    for (const Ref<Collider>& shape : ragDollColliders) {
        if (Collider* c = shape.Get()) c->SetEnabled(false);
    }
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        // Kinematic bones ignore forces, which leaves their pose to the animator enabled below.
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
        // Shapes that are gone or have no body are passed over. Three shapes riding on one body,
        // with a DeadForcePower of 100, push it with 300 in all.
        if (Rigidbody* b = c ? c->AttachedRigidbody() : nullptr)
            b->AddForce(force, ForceMode::Force);
    }
}

// Sleeping bodies are not kinematic: a contact can still wake them, and WokenWhileFrozen tells
// when that has happened.
void ZombieRagDollController::Freeze() {
    frozen_ = true;
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        if (Rigidbody* b = body.Get()) b->Sleep();
    }
}

void ZombieRagDollController::Thaw() {
    // Cleared along with the waking, so that WokenWhileFrozen does not report bones woken on
    // purpose.
    frozen_ = false;
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        if (Rigidbody* b = body.Get()) b->WakeUp();
    }
}

void ZombieRagDollController::SetSettling(bool on) {
    // Repeated calls with the same value stop here and leave the bodies untouched.
    if (on == settling_) return;
    settling_ = on;
    for (std::size_t i = 0; i < limbsRigidbodies.size() && i < drags_.size(); ++i) {
        Rigidbody* b = limbsRigidbodies[i].Get();
        if (!b) continue;
        b->SetDrag(on ? kSettledDrag : drags_[i].drag);
        b->SetAngularDrag(on ? kSettledAngularDrag : drags_[i].angular);
    }
}

// Both limits are strict: a bone moving at exactly the given speed or spin makes the answer false.
// Bodies that are gone are ignored, so with none left the answer is true.
bool ZombieRagDollController::AllBonesSlowerThan(float speed, float spin) const {
    for (const Ref<Rigidbody>& body : limbsRigidbodies) {
        const Rigidbody* b = body.Get();
        if (!b) continue;
        if (glm::length(b->Velocity()) >= speed || glm::length(b->AngularVelocity()) >= spin)
            return false;
    }
    return true;
}

// Asking does not clear the state: the answer stays true until the hip sleeps again or frozen_ is
// cleared by Thaw or a mode switch.
bool ZombieRagDollController::WokenWhileFrozen() const {
    // Jointed bones wake together: the hip tells for all.
    const Rigidbody* hip = hipBody_.Get();
    return frozen_ && hip && !hip->IsSleeping();
}

// Turning sweeping on gives each recorded body its own former mode back, not one common mode;
// turning it off makes them all Discrete.
void ZombieRagDollController::SetSweeping(bool on) {
    if (on == sweeping_) return;
    sweeping_ = on;
    for (const Swept& swept : swept_) {
        if (Rigidbody* b = swept.body.Get())
            b->SetCollisionDetectionMode(on ? swept.mode : CollisionDetectionMode::Discrete);
    }
}

}  // namespace zr
