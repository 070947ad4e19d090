#pragma once
// PhysicsScene: the Bullet side of the physics world (internal to this module). It mirrors the
// registered colliders, rigidbodies and joints as Bullet objects, applies their changes before
// each step (never from inside Bullet), moves kinematic objects to their transforms, steps,
// writes dynamic poses back and reads touching pairs from the contact manifolds.
//
// Object model: a Rigidbody is one btRigidBody whose shape is its single solid collider, or a
// compound of several (centre of mass at their volume-weighted middle). Triggers and solids
// without a body have their own btCollisionObject: triggers never respond to contacts, bodiless
// solids are static until their transform moves, then kinematic. A pair filter applies the
// layer matrix and skips pairs that can never matter (static-static, solid pairs without a
// dynamic side, shapes of one object or one body, trigger pairs of which no side has a
// component that hears physics). Static objects, and kinematic ones while
// they hold still, rest (asleep in Bullet): pairs of resting objects cost no narrow phase and
// keep their last contacts. A kinematic body rests only while nothing dynamic touches it, so
// that what lies on it stays awake as Bullet keeps it.
//
// Sections: registration; step; queries.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/FaceContact.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/OverlapMemo.h"
#include "platform/physics/PhysicsEntries.h"

namespace zr {

class CharacterJoint;
class Collider;
class ContactTracker;
class Rigidbody;

class PhysicsScene {
  public:
    explicit PhysicsScene(const LayerMatrix& layers);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // --- registration: entries live until removed; changes wait for the next Flush ---------
    // Takes a spare entry when there is one.
    ColliderEntry& Add(Collider& collider);
    // The entry goes back to the spares.
    void Remove(ColliderEntry& entry);
    // One spare per collider that exists (made on its Awake, dropped on its OnDestroy).
    void AddSpareCollider();
    void DropSpareCollider();
    void Queue(ColliderEntry& entry);
    BodyEntry& Add(Rigidbody& body);
    void Remove(BodyEntry& entry);
    void Queue(BodyEntry& entry);
    // Force and velocity changes to apply at the next Flush.
    void QueuePending(BodyEntry& entry);
    // The body's swept motion (continuous collision detection) as its settings say, at once.
    void SetSweep(BodyEntry& entry);
    // The body's damping as its settings say, at once.
    void SetDamping(BodyEntry& entry);
    JointEntry& Add(CharacterJoint& joint);
    void Remove(JointEntry& entry);
    void Queue(JointEntry& entry);
    // The layer matrix changed: every pair is filtered again.
    void RefilterAll() { refilter_ = true; }
    // Components that hear physics may have been added: objects that start to hear are added
    // again at the next Flush, to form the trigger pairs that were left out.
    void RecheckHearing();
    void SetGravity(const glm::vec3& gravity);

    // --- step --------------------------------------------------------------------------------
    // Applies waiting changes (also done before queries).
    void Flush();
    // One fixed step of `seconds`; reports the touching pairs to `tracker`.
    void Step(float seconds, ContactTracker& tracker);

    // --- queries -----------------------------------------------------------------------------
    // With a memo, a repeat of its last query while the scene is unchanged reuses its search.
    void OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                       bool includeTriggers, std::vector<Collider*>& out,
                       OverlapMemo* memo = nullptr);
    int ObjectCount() const { return world_.getNumCollisionObjects(); }
    // Dynamic bodies Bullet is simulating now (not asleep).
    int AwakeBodyCount() const;
    // The registered rigid bodies: in the order they came, a removed one's place taken by the
    // last (the same registrations give the same order).
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    const Rigidbody& BodyAt(int index) const {
        return *bodies_[static_cast<std::size_t>(index)]->body;
    }

  private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                     btBroadphaseProxy* proxy1) const override;
    };

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void ScanChanges();
    void ResolveAttachments();
    void RebuildCollider(ColliderEntry& entry);
    void RebuildBody(BodyEntry& entry);
    void RebuildJoint(JointEntry& entry);
    void RemoveOwnObject(ColliderEntry& entry);
    void RemoveBodyFromWorld(BodyEntry& entry);
    void DestroyConstraint(JointEntry& entry);
    void LinkJoint(JointEntry& entry, BodyEntry* a, BodyEntry* b);
    void ApplyPending();
    void RebuildLists();
    void SyncBeforeStep();
    void WriteBack();
    void ScanContacts(ContactTracker& tracker);
    BodyEntry* FindBody(const Collider& collider) const;
    // Something a query reads (Bullet objects, poses, shapes) changed: memos go stale.
    void Changed();
    // candidates_ := the objects whose broadphase bounds meet the sphere's box.
    void BoxCandidates(const btVector3& centre, btScalar radius);

    const LayerMatrix& layers_;
    btDefaultCollisionConfiguration configuration_;
    FaceContact::Functions faceContacts_;  // outlives the dispatcher that points at it
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairFilter filter_;  // outlives the world that points at it
    btDiscreteDynamicsWorld world_;
    float stepSeconds_ = 0.02f;

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<ColliderEntry>> spareColliders_;  // removed ones, reused by Add
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::uint32_t nextColliderId_ = 1;

    std::vector<ColliderEntry*> dirtyColliders_;
    std::vector<BodyEntry*> dirtyBodies_;
    std::vector<ColliderEntry*> solidsScratch_;                          // RebuildBody's
    std::vector<btTransform> localsScratch_;                             // RebuildBody's
    std::vector<std::unique_ptr<btCollisionShape>> oldChildrenScratch_;  // RebuildBody's
    std::vector<JointEntry*> dirtyJoints_;
    std::vector<BodyEntry*> pending_;
    bool attachmentsDirty_ = false;
    bool refilter_ = false;
    bool listsDirty_ = false;

    // Per-step work lists, rebuilt when membership changes.
    std::vector<BodyEntry*> kinematic_;
    std::vector<BodyEntry*> dynamic_;     // parents before children
    std::vector<ColliderEntry*> moving_;  // own objects that follow their transforms
    std::vector<ColliderEntry*> static_;  // own objects watched for a first move
    std::vector<const btCollisionObject*> candidates_;
    std::uint64_t version_ = 0;  // see Changed; process-wide numbers, never 0
    int addedSinceStep_ = 0;     // registrations; a bulk of them tops Bullet's heap room up
};

}  // namespace zr
