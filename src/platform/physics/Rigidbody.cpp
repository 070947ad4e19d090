/*
 * Keeps a body's settings and passes changes to the physics scene. Registration on enable links
 * the component to a PhysicsWorld and a BodyEntry. Before that, setters only store values, while
 * force and velocity calls do nothing. Some changes reach the scene directly, others are queued
 * through Changed. The two pointers are tested interchangeably, so they must be set and cleared
 * together.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace zr {

Rigidbody::Rigidbody(const RigidbodySettings& settings) : settings_(settings) {}

void Rigidbody::SetMass(float mass) {
    settings_.mass = mass;
    Changed();
}
// Damping touches nothing else: a body in the simulation keeps its motion, contacts and joints.
void Rigidbody::SetDrag(float drag) {
    settings_.drag = drag;
    if (physics_) physics_->Scene().SetDamping(*entry_);
}
void Rigidbody::SetAngularDrag(float angularDrag) {
    settings_.angularDrag = angularDrag;
    if (physics_) physics_->Scene().SetDamping(*entry_);
}
void Rigidbody::SetUseGravity(bool useGravity) {
    // An unchanged value stops here, so the entry is not queued for nothing.
    if (settings_.useGravity == useGravity) return;
    settings_.useGravity = useGravity;
    Changed();
}
void Rigidbody::SetKinematic(bool isKinematic) {
    if (settings_.isKinematic == isKinematic) return;
    settings_.isKinematic = isKinematic;
    Changed();
}
void Rigidbody::SetFreezeRotation(bool freezeRotation) {
    if (settings_.freezeRotation == freezeRotation) return;
    settings_.freezeRotation = freezeRotation;
    Changed();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (settings_.collisionDetectionMode == mode) return;
    settings_.collisionDetectionMode = mode;
    // Nothing else depends on it: a body in the simulation keeps its motion and contacts.
    if (physics_) physics_->Scene().SetSweep(*entry_);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!entry_ || settings_.isKinematic) return;
    const btVector3 f = ToBt(force);
    // The floor keeps the impulse division finite at zero mass. With mass 2, an acceleration of 3
    // adds force 6 and an impulse of 10 adds velocity 5.
    const float mass = std::max(settings_.mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            entry_->force += f;
            break;
        case ForceMode::Acceleration:
            entry_->force += f * mass;
            break;
        case ForceMode::Impulse:
            entry_->velocityChange += f / mass;
            break;
        case ForceMode::VelocityChange:
            entry_->velocityChange += f;
            break;
    }
    physics_->Scene().QueuePending(*entry_);
}

glm::vec3 Rigidbody::Velocity() const {
    if (!entry_) return glm::vec3(0.0f);
    // Outside the simulation the answer is the value last stored on the entry.
    if (entry_->Simulated()) return ToGlm(entry_->rigid->getLinearVelocity());
    return ToGlm(entry_->setVelocity);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!entry_) return;
    if (entry_->Dynamic()) {
        entry_->rigid->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so a new velocity needs this wake-up to show.
        entry_->rigid->activate(true);
    } else {
        entry_->setVelocity = ToBt(velocity);
        entry_->velocitySet = true;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (!entry_) return glm::vec3(0.0f);
    if (entry_->Simulated()) return ToGlm(entry_->rigid->getAngularVelocity());
    return ToGlm(entry_->setAngularVelocity);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!entry_) return;
    if (entry_->Dynamic()) {
        entry_->rigid->setAngularVelocity(ToBt(velocity));
        entry_->rigid->activate(true);
    } else {
        entry_->setAngularVelocity = ToBt(velocity);
        // Linear and angular setters share this one flag.
        entry_->velocitySet = true;
    }
}

bool Rigidbody::IsSleeping() const {
    return entry_ && entry_->Dynamic() && !entry_->rigid->isActive();
}

void Rigidbody::WakeUp() {
    if (entry_ && entry_->Dynamic()) entry_->rigid->activate(true);
}

void Rigidbody::Sleep() {
    if (!entry_ || !entry_->Dynamic()) return;
    btRigidBody& rigid = *entry_->rigid;
    // Both velocities are cleared first, so no old motion is left to resume on waking.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    // The forced call applies even in activation states that setActivationState refuses to leave.
    rigid.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Register(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody::Changed() {
    // Does nothing while unregistered; the settings already hold the new value.
    if (physics_) physics_->Scene().Queue(*entry_);
}

}  // namespace zr
