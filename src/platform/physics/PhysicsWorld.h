#pragma once
// PhysicsWorld: the physics engine service (Bullet). Once per fixed step, after the
// components' FixedUpdate, it applies collider and body changes, moves kinematic objects to
// their transforms, steps the simulation, writes dynamic poses back to their transforms, then
// delivers the step's notifications:
//   OnTriggerExit, OnTriggerEnter (once per entry), OnTriggerStay (every step while
//   overlapping, the entry step included), OnCollisionEnter (solid contact starts).
// Either side of a trigger pair may be the trigger. Both sides hear of it: every enabled
// component on the collider's object, and on its Rigidbody's object when that is another one.
// Notifications are collected during the step and delivered after it, so handlers may destroy,
// deactivate or spawn objects. A collider destroyed meanwhile gets no more notifications and
// none are sent about it; one disabled or deactivated while overlapping sends OnTriggerExit to
// the other side at the next step (it hears nothing itself).
// Pairs only form between colliders whose layers collide (all by default), never within one
// object or one Rigidbody, never between two static colliders, solid pairs only when one
// side is dynamic, and trigger pairs only when a component on one side overrides a physics
// hook (on the collider's object or its Rigidbody's): nobody would hear of the others. A
// component added later to an overlapping side hears OnTriggerEnter at the next step.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace zr {

class CharacterJoint;
class Collider;
class OverlapMemo;
class PhysicsScene;
class Rigidbody;
class World;

enum class QueryTriggers { Include, Ignore };

class PhysicsWorld : public WorldSystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The world's physics service, added on first use.
    static PhysicsWorld& Of(World& world);

    void FixedStep() override;

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    // Layer collision matrix (layers 0..31): whether colliders on layers a and b meet at all
    // (contacts, triggers). Symmetric; every pair collides by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // Colliders on `layerMask` layers whose shapes touch the sphere (world units). Poses are
    // those of the last step; colliders enabled since then are included. The pointers stay
    // valid until their objects are destroyed (at the end of the frame for Destroy).
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         std::uint32_t layerMask = 0xFFFFFFFFu,
                                         QueryTriggers triggers = QueryTriggers::Include);
    // Same, into `out` (cleared first); returns the count.
    int OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                      std::vector<Collider*>& out, QueryTriggers triggers = QueryTriggers::Include);
    // Same, keeping the search in the caller's memo for a caller that asks again and again
    // (see OverlapMemo): the answer is the same as without it.
    int OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                      std::vector<Collider*>& out, QueryTriggers triggers, OverlapMemo& memo);

    // Objects Bullet simulates or tests now (after the last step's changes), for tests and
    // diagnostics.
    int SimulatedObjectCount() const;
    // Dynamic bodies awake in the last step (no flush: a pure read for --profile).
    int AwakeBodyCount() const;
    // Every enabled Rigidbody on an active object, index 0 to BodyCount() - 1. The order
    // depends only on the order they were enabled and disabled in, so the same play lists
    // them alike; BodyAt is valid until a body is enabled or disabled.
    int BodyCount() const;
    const Rigidbody& BodyAt(int index) const;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    struct Events;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);
    PhysicsScene& Scene() { return *scene_; }
    void Deliver();

    World& world_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint64_t hearerVersion_ = 0;      // the world's HearerVersion when last checked
    std::unique_ptr<Events> events_;       // holds the layer matrix the scene reads
    std::unique_ptr<PhysicsScene> scene_;  // goes first
};

}  // namespace zr
