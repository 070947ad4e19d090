#pragma once
// What the physics module keeps for each registered collider, rigidbody and joint
// (internal to the module; only its .cpp files include this).
// Sections: PhysObject (a Bullet object's user data); ColliderEntry; BodyEntry; JointEntry.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace zr {

class CharacterJoint;
class Collider;
class Rigidbody;
struct BodyEntry;
struct ColliderEntry;
struct JointEntry;

enum class MotionKind : std::uint8_t { Static, Kinematic, Dynamic };

// The user pointer of every Bullet collision object: what the pair filter and the contact
// scan need to know about it.
struct PhysObject {
    MotionKind kind = MotionKind::Static;
    bool trigger = false;
    bool compound = false;  // colliders[i] is child shape i
    bool inWorld = false;
    std::uint32_t layerBits = 0;            // layers of its colliders
    std::uint32_t collideMask = 0;          // layers those collide with
    int ownerId = 0;                        // object carrying the collider (or the body)
    int bodyId = 0;                         // the Rigidbody it moves with, 0 for none
    std::vector<ColliderEntry*> colliders;  // null where a collider has gone since the build
    // A component on its colliders' objects or its body's object overrides a physics hook.
    // Trigger pairs form only when one side hears: nobody would be told of the others.
    bool hears = true;
    // Kinematic: a dynamic body shared a contact manifold with it in the last step, so Bullet
    // must see it awake (an awake kinematic object keeps what it touches awake).
    bool nearDynamic = false;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::uint32_t id = 0;  // never reused: pair keys stay unambiguous
    int layer = 0;
    bool trigger = false;
    bool moved = false;         // static collider whose transform changed: kinematic from then on
    bool queued = false;        // waiting in the rebuild list
    BodyEntry* body = nullptr;  // attached body (solid: part of its shape; trigger: follows it)
    // Own Bullet object, for triggers and for solids without a body.
    PhysObject phys;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btTransform pose = btTransform::getIdentity();  // last pose given to the own object
    std::uint32_t stamp = 0;                        // the transform's PoseStamp when pose was read
    bool resting = false;  // own object asleep: static, or kinematic and holding still
    std::size_t slot = 0;
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    PhysObject phys;
    std::unique_ptr<btRigidBody> rigid;  // made when it first gets a solid collider
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    btTransform offset = btTransform::getIdentity();  // transform pose -> Bullet body frame
    btTransform pose = btTransform::getIdentity();    // transform pose last read or written
    std::uint32_t stamp = 0;  // the transform's PoseStamp when pose was read or written
    std::vector<ColliderEntry*> attached;
    std::vector<JointEntry*> joints;
    btVector3 velocityBefore{0, 0, 0};  // linear velocity as the step began (impact speed)
    btVector3 force{0, 0, 0};           // collected for the next step
    btVector3 velocityChange{0, 0, 0};  // collected for the next step
    btVector3 setVelocity{0, 0, 0};     // asked for, or kept, while not dynamic
    btVector3 setAngularVelocity{0, 0, 0};
    bool velocitySet = false;  // setVelocity / setAngularVelocity asked for
    bool hasPending = false;
    bool queued = false;
    int depth = 0;  // hierarchy depth: parents write back first
    std::size_t slot = 0;

    bool Simulated() const { return phys.inWorld; }
    bool Dynamic() const { return phys.inWorld && phys.kind == MotionKind::Dynamic; }
};

struct JointEntry {
    CharacterJoint* joint = nullptr;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    bool queued = false;
    std::size_t slot = 0;
};

}  // namespace zr
