#pragma once
// Rigidbody: puts its object under physics. Its solid colliders (on its object, or below it
// with no nearer Rigidbody) form one body; triggers below it move with it but stay apart.
// Kinematic: the body follows its transform and pushes dynamic bodies. Dynamic: gravity,
// forces and contacts move it and the pose is written back to the transform after each step;
// moving its transform from code teleports it. A body with no enabled solid collider takes no
// part in the simulation and costs nothing (disabled ragdoll bones). Changes take effect at
// the physics world's next step.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace zr {

class PhysicsWorld;
struct BodyEntry;

enum class ForceMode {
    Force,           // newtons, applied over the next step (mass-dependent)
    Acceleration,    // units per second squared over the next step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // units per second, at once
};

enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

struct RigidbodySettings {
    float mass = 1.0f;          // kilograms
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // contacts and forces never turn it
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
};

class Rigidbody : public Component {
  public:
    explicit Rigidbody(const RigidbodySettings& settings = {});

    float Mass() const { return settings_.mass; }
    void SetMass(float mass);
    // Drag and angular drag take effect at once; the body keeps its motion, contacts and joints.
    float Drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return settings_.isKinematic; }
    // Turning kinematic off starts the body at rest from its transform's pose.
    void SetKinematic(bool isKinematic);
    bool FreezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freezeRotation);
    CollisionDetectionMode GetCollisionDetectionMode() const {
        return settings_.collisionDetectionMode;
    }
    // Any continuous mode sweeps fast dynamic bodies so they do not pass through thin shapes.
    // Takes effect at once; the body keeps its motion and contacts.
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // Through the centre of mass; collected and applied at the next step. Ignored while the
    // body is kinematic or not simulated then.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // World units per second. A kinematic body reports the speed it was moved at.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second, world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    // True while simulated and resting (Bullet has put it to sleep).
    bool IsSleeping() const;
    void WakeUp();
    // A simulated dynamic body stops at once and rests where it is (gravity and forces wait)
    // until woken: WakeUp, a force, a velocity or a move by code, or a touch from a body that
    // is awake, moving kinematic bodies included. Bodies linked by joints wake together, so
    // put a whole linked group to sleep in the same step.
    void Sleep();

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    void Changed();

    RigidbodySettings settings_;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    BodyEntry* entry_ = nullptr;
};

}  // namespace zr
