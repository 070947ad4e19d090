// Bullet side of the physics world. Sections: registration (colliders, bodies, joints in and
// out), rebuilding (shapes, filters, kinematic switches), step (poses in, simulate, poses out,
// contacts and triggers gathered), queries (overlap sphere).

#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Spares.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"

namespace zr {

namespace {

// Scene versions are numbered across all scenes, so a memo never matches another scene.
std::atomic<std::uint64_t> lastVersion{0};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, all written on
// creation (about 4 MB resident). The busiest levels keep about 500 alive; past the pools
// Bullet takes more from the heap, so a bigger crowd still collides.
btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

// Blocks of Bullet's heap made ready after a bulk of registrations for a horde of 600, about twice
// what its busiest play takes afresh (corpse bodies, shapes and joints, broadphase nodes, pair
// algorithms and their arrays), so that kills and new contacts reuse memory (about 2 MB).
struct HeapRoom {
    std::size_t blockSize;
    std::size_t count;
};
constexpr HeapRoom kBulletHeapRoom[] = {{32, 2048}, {64, 1024},  {128, 3072}, {256, 1024},
                                        {512, 256}, {1024, 768}, {2048, 32},  {4096, 16},
                                        {8192, 8},  {16384, 8},  {32768, 8},  {65536, 4}};

// Registrations between two steps that make a load (a kill adds about a dozen).
constexpr int kBulkAdds = 256;

// Room in a new body's collider lists: a ragdoll bone gets its one collider at the kill.
constexpr std::size_t kBodyColliderRoom = 2;

// Solid pairs closer than this count as touching (a resting contact hovers around zero).
constexpr btScalar kSolidTouch = 0.01f;

btTransform TransformPose(const Transform& t) {
    return MakePose(t.Position(), t.Rotation());
}

btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return MakePose(t.TransformPoint(collider.Center()), t.Rotation());
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* node = t.Parent(); node; node = node->Parent())
        ++depth;
    return depth;
}

// Damping per second as Bullet's per-step factor: Bullet scales velocity by (1 - d)^dt.
btScalar BulletDamping(float perSecond, float step) {
    if (perSecond <= 0.0f || step <= 0.0f) return 0.0f;
    return btClamped(1.0f - std::pow(1.0f + perSecond * step, -1.0f / step), 0.0f, 1.0f);
}

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Takes `entry` out of `list` (the last one fills its slot) and hands it back.
template <class T>
std::unique_ptr<T> SwapRemove(std::vector<std::unique_ptr<T>>& list, T& entry) {
    const std::size_t slot = entry.slot;
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    std::unique_ptr<T> removed = std::move(list.back());
    list.pop_back();
    return removed;
}

bool Hears(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->HearsPhysics()) return true;
    }
    return false;
}

// Whether anyone would be told of `phys`'s pairs: components on its colliders' objects and on
// their body's object hear of them.
bool Hears(const PhysObject& phys, const BodyEntry* body) {
    if (body && Hears(body->body->GetGameObject())) return true;
    for (const ColliderEntry* entry : phys.colliders) {
        if (entry && Hears(entry->collider->GetGameObject())) return true;
    }
    return false;
}

ColliderEntry* Pick(const PhysObject& object, int index) {
    if (!object.compound) return object.colliders.empty() ? nullptr : object.colliders[0];
    if (index < 0 || index >= static_cast<int>(object.colliders.size())) return nullptr;
    return object.colliders[index];
}

}  // namespace

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                       btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const PhysObject*>(
        static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
    const auto* b = static_cast<const PhysObject*>(
        static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
    if (!a || !b) return false;
    if (a->ownerId == b->ownerId) return false;
    if (a->bodyId != 0 && a->bodyId == b->bodyId) return false;
    if (a->kind == MotionKind::Static && b->kind == MotionKind::Static) return false;
    if (!a->trigger && !b->trigger && a->kind != MotionKind::Dynamic &&
        b->kind != MotionKind::Dynamic) {
        return false;
    }
    if ((a->trigger || b->trigger) && !a->hears && !b->hears) return false;
    return (a->collideMask & b->layerBits) != 0;
}

void PhysicsScene::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    // A resting kinematic body that a dynamic one comes to touch wakes before Bullet builds
    // its islands: awake, it keeps the dynamic body awake, as it did before it rested.
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    for (int side = 0; side < 2; ++side) {
        btCollisionObject* still = side == 0 ? a : b;
        const btCollisionObject* other = side == 0 ? b : a;
        if (still->getActivationState() != ISLAND_SLEEPING || !still->isKinematicObject() ||
            !still->hasContactResponse() || other->isStaticOrKinematicObject() ||
            !other->isActive()) {
            continue;
        }
        if (btRigidBody::upcast(still)) still->forceActivationState(DISABLE_DEACTIVATION);
    }
}

PhysicsScene::PhysicsScene(const LayerMatrix& layers)
    : layers_(layers),
      configuration_(CollisionPools()),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    InstallBulletHeap();  // already done before main; this links the heap in with the scene
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    faceContacts_.Install(dispatcher_, configuration_);
    dispatcher_.setNearCallback(&PhysicsScene::NearCallback);
    // Static objects keep the bounds they were added with; only active ones are refreshed.
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Half of Bullet's ten solver passes: the joints of a tumbling corpse hold as well to the
    // eye, and the solver is the costliest part of a step full of ragdolls.
    world_.getSolverInfo().m_numIterations = 5;
    // New pairs are found once per step, not again for every body that moves.
    broadphase_.m_deferedcollide = true;
    // Room for the busiest crowd around the car (600 zombies: 390 overlap candidates, 610
    // moving colliders, 310 dynamic bodies), so that play never grows these lists.
    candidates_.reserve(1024);
    for (std::vector<BodyEntry*>* list : {&kinematic_, &dynamic_})
        list->reserve(1024);
    for (std::vector<ColliderEntry*>* list : {&moving_, &static_})
        list->reserve(2048);
    Changed();
}

PhysicsScene::~PhysicsScene() {
    // Bullet keeps raw pointers: constraints go before bodies, everything before the world.
    for (auto& joint : joints_) {
        DestroyConstraint(*joint);
        joint->joint->entry_ = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveBodyFromWorld(*body);
        body->body->entry_ = nullptr;
        body->body->physics_ = nullptr;
    }
    for (auto& collider : colliders_) {
        RemoveOwnObject(*collider);
        collider->collider->entry_ = nullptr;
        collider->collider->physics_ = nullptr;
    }
    for (auto& joint : joints_)
        joint->joint->physics_ = nullptr;
}

void PhysicsScene::RecheckHearing() {
    // One that starts to hear is added again, so that its pairs that were left out form.
    for (auto& entry : colliders_) {
        PhysObject& phys = entry->phys;
        if (!phys.inWorld) continue;
        const bool hears = Hears(phys, entry->body);
        if (hears && !phys.hears) Queue(*entry);
        phys.hears = hears;
    }
    for (auto& entry : bodies_) {
        PhysObject& phys = entry->phys;
        if (!phys.inWorld) continue;
        const bool hears = Hears(phys, entry.get());
        if (hears && !phys.hears) Queue(*entry);
        phys.hears = hears;
    }
}

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
    world_.setGravity(ToBt(gravity));
    for (auto& body : bodies_) {
        if (!body->Dynamic() || !body->body->UseGravity()) continue;
        body->rigid->setGravity(ToBt(gravity));
        body->rigid->activate(true);
    }
}

// --- registration ------------------------------------------------------------------------------

ColliderEntry& PhysicsScene::Add(Collider& collider) {
    ++addedSinceStep_;
    std::unique_ptr<ColliderEntry> entry = TakeSpare(spareColliders_);
    entry->collider = &collider;
    entry->ref = Ref<Collider>(collider);
    entry->id = nextColliderId_++;
    entry->layer = collider.GetGameObject().GetLayer();
    entry->trigger = collider.IsTrigger();
    entry->slot = colliders_.size();
    ColliderEntry& added = *entry;
    colliders_.push_back(std::move(entry));
    if (BodyEntry* body = FindBody(collider)) {
        added.body = body;
        body->attached.push_back(&added);
    }
    Queue(added);
    return added;
}

void PhysicsScene::Changed() {
    version_ = ++lastVersion;
}

void PhysicsScene::Remove(ColliderEntry& entry) {
    Changed();
    RemoveOwnObject(entry);
    if (BodyEntry* body = entry.body) {
        EraseValue(body->attached, &entry);
        std::replace(body->phys.colliders.begin(), body->phys.colliders.end(), &entry,
                     static_cast<ColliderEntry*>(nullptr));
        Queue(*body);
    }
    if (entry.queued) EraseValue(dirtyColliders_, &entry);
    EraseValue(moving_, &entry);
    EraseValue(static_, &entry);
    listsDirty_ = true;
    // Kept as a spare: fresh state (its Bullet objects go now), the list's room kept.
    std::unique_ptr<ColliderEntry> spare = SwapRemove(colliders_, entry);
    std::vector<ColliderEntry*> room = std::move(spare->phys.colliders);
    room.clear();
    *spare = ColliderEntry{};
    spare->phys.colliders = std::move(room);
    spareColliders_.push_back(std::move(spare));
}

void PhysicsScene::AddSpareCollider() {
    // Room for every collider that exists, so that Remove never grows the list.
    const std::size_t existing = colliders_.size() + spareColliders_.size() + 1;
    if (spareColliders_.capacity() < existing) spareColliders_.reserve(2 * existing);
    spareColliders_.push_back(std::make_unique<ColliderEntry>());
}

void PhysicsScene::DropSpareCollider() {
    if (!spareColliders_.empty()) spareColliders_.pop_back();
}

void PhysicsScene::Queue(ColliderEntry& entry) {
    if (entry.queued) return;
    entry.queued = true;
    dirtyColliders_.push_back(&entry);
}

BodyEntry& PhysicsScene::Add(Rigidbody& body) {
    ++addedSinceStep_;
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &body;
    entry->attached.reserve(kBodyColliderRoom);
    entry->phys.colliders.reserve(kBodyColliderRoom);
    entry->childShapes.reserve(kBodyColliderRoom);
    entry->slot = bodies_.size();
    BodyEntry& added = *entry;
    bodies_.push_back(std::move(entry));
    attachmentsDirty_ = true;
    return added;
}

void PhysicsScene::Remove(BodyEntry& entry) {
    Changed();
    for (JointEntry* joint : entry.joints) {
        DestroyConstraint(*joint);
        if (joint->a == &entry) joint->a = nullptr;
        if (joint->b == &entry) joint->b = nullptr;
        Queue(*joint);
    }
    RemoveBodyFromWorld(entry);
    for (ColliderEntry* collider : entry.attached) {
        collider->body = nullptr;
        Queue(*collider);
    }
    if (entry.queued) EraseValue(dirtyBodies_, &entry);
    if (entry.hasPending) EraseValue(pending_, &entry);
    EraseValue(kinematic_, &entry);
    EraseValue(dynamic_, &entry);
    attachmentsDirty_ = true;
    listsDirty_ = true;
    SwapRemove(bodies_, entry);
}

void PhysicsScene::Queue(BodyEntry& entry) {
    if (entry.queued) return;
    entry.queued = true;
    dirtyBodies_.push_back(&entry);
}

void PhysicsScene::QueuePending(BodyEntry& entry) {
    if (entry.hasPending) return;
    entry.hasPending = true;
    pending_.push_back(&entry);
}

JointEntry& PhysicsScene::Add(CharacterJoint& joint) {
    ++addedSinceStep_;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    entry->slot = joints_.size();
    JointEntry& added = *entry;
    joints_.push_back(std::move(entry));
    Queue(added);
    return added;
}

void PhysicsScene::Remove(JointEntry& entry) {
    DestroyConstraint(entry);
    LinkJoint(entry, nullptr, nullptr);
    if (entry.queued) EraseValue(dirtyJoints_, &entry);
    SwapRemove(joints_, entry);
}

void PhysicsScene::Queue(JointEntry& entry) {
    if (entry.queued) return;
    entry.queued = true;
    dirtyJoints_.push_back(&entry);
}

BodyEntry* PhysicsScene::FindBody(const Collider& collider) const {
    for (const Transform* node = &collider.GetTransform(); node; node = node->Parent()) {
        const Rigidbody* body = node->GetGameObject().GetComponent<Rigidbody>();
        if (body && body->entry_) return body->entry_;
    }
    return nullptr;
}

void PhysicsScene::ResolveAttachments() {
    for (auto& entry : colliders_) {
        BodyEntry* body = FindBody(*entry->collider);
        if (body == entry->body) continue;
        if (entry->body) {
            EraseValue(entry->body->attached, entry.get());
            std::replace(entry->body->phys.colliders.begin(), entry->body->phys.colliders.end(),
                         entry.get(), static_cast<ColliderEntry*>(nullptr));
            Queue(*entry->body);
        }
        entry->body = body;
        if (body) body->attached.push_back(entry.get());
        Queue(*entry);
    }
    // A body that arrived may be the one a waiting joint needs.
    for (auto& joint : joints_) {
        if (!joint->a || (joint->joint->ConnectedBody() && !joint->b)) Queue(*joint);
    }
}

// --- rebuilding --------------------------------------------------------------------------------

void PhysicsScene::Flush() {
    // Force and velocity changes (ApplyPending) move nothing yet.
    if (attachmentsDirty_ || refilter_ || listsDirty_ || !dirtyColliders_.empty() ||
        !dirtyBodies_.empty() || !dirtyJoints_.empty()) {
        Changed();
    }
    if (attachmentsDirty_) {
        attachmentsDirty_ = false;
        ResolveAttachments();
    }
    if (refilter_) {
        refilter_ = false;
        for (auto& entry : colliders_)
            Queue(*entry);
        for (auto& entry : bodies_) {
            if (entry->Simulated()) Queue(*entry);
        }
    }
    // Colliders may queue their bodies, and bodies their joints, so this order settles it.
    // Walked by index: what a rebuild queues joins the end and is rebuilt in this pass, and
    // the lists keep their room.
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        ColliderEntry* entry = dirtyColliders_[i];
        entry->queued = false;
        RebuildCollider(*entry);
    }
    dirtyColliders_.clear();
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        BodyEntry* entry = dirtyBodies_[i];
        entry->queued = false;
        RebuildBody(*entry);
    }
    dirtyBodies_.clear();
    for (std::size_t i = 0; i < dirtyJoints_.size(); ++i) {
        JointEntry* entry = dirtyJoints_[i];
        entry->queued = false;
        RebuildJoint(*entry);
    }
    dirtyJoints_.clear();
    if (!pending_.empty()) ApplyPending();
    if (listsDirty_) RebuildLists();
}

void PhysicsScene::RemoveOwnObject(ColliderEntry& entry) {
    if (entry.object && entry.phys.inWorld) world_.removeCollisionObject(entry.object.get());
    entry.phys.inWorld = false;
}

void PhysicsScene::RebuildCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    entry.trigger = collider.IsTrigger();
    entry.layer = collider.GetGameObject().GetLayer();
    if (entry.body) Queue(*entry.body);
    RemoveOwnObject(entry);
    listsDirty_ = true;
    if (!entry.trigger && entry.body) {
        entry.object.reset();
        entry.shape.reset();
        return;
    }
    entry.shape = MakeShape(collider.Shape(), collider.GetTransform().LossyScale());
    if (!entry.object) entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());

    PhysObject& phys = entry.phys;
    phys.kind = entry.body || entry.moved ? MotionKind::Kinematic : MotionKind::Static;
    phys.trigger = entry.trigger;
    phys.compound = false;
    phys.layerBits = 1u << entry.layer;
    phys.collideMask = layers_.MaskFor(phys.layerBits);
    phys.ownerId = collider.GetGameObject().GetInstanceID();
    phys.bodyId = entry.body ? entry.body->body->GetInstanceID() : 0;
    phys.colliders.assign(1, &entry);
    phys.hears = Hears(phys, entry.body);
    object.setUserPointer(&phys);

    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= phys.kind == MotionKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                             : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);

    entry.pose = ColliderPose(collider);
    // Never the transform's stamp: the coming step counts as a move, so the new object meets
    // its neighbours in the narrow phase once before it may rest.
    entry.stamp = collider.GetTransform().PoseStamp() - 1;
    entry.resting = false;
    object.setWorldTransform(entry.pose);
    object.setInterpolationWorldTransform(entry.pose);
    world_.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
    // Awake for the coming step, so that the new object meets its resting neighbours in the
    // narrow phase once; then static objects sleep (ScanChanges), so that resting bodies next
    // to them cost no narrow phase, and kinematic ones while they hold still (SyncBeforeStep).
    object.forceActivationState(DISABLE_DEACTIVATION);
    phys.inWorld = true;
}

void PhysicsScene::RemoveBodyFromWorld(BodyEntry& entry) {
    if (entry.rigid && entry.phys.inWorld) world_.removeRigidBody(entry.rigid.get());
    entry.phys.inWorld = false;
}

void PhysicsScene::RebuildBody(BodyEntry& entry) {
    // Bullet's constraints point at the body: they go first and are made again afterwards.
    for (JointEntry* joint : entry.joints) {
        DestroyConstraint(*joint);
        Queue(*joint);
    }
    listsDirty_ = true;
    const Rigidbody& settings = *entry.body;
    const bool wasDynamic = entry.Dynamic();
    // A kinematic body starts at rest unless code asked for a velocity.
    btVector3 velocity(0, 0, 0);
    btVector3 angular(0, 0, 0);
    if (wasDynamic) {
        velocity = entry.rigid->getLinearVelocity();
        angular = entry.rigid->getAngularVelocity();
    } else if (entry.velocitySet) {
        velocity = entry.setVelocity;
        angular = entry.setAngularVelocity;
    }
    entry.setVelocity.setZero();
    entry.setAngularVelocity.setZero();
    entry.velocitySet = false;
    RemoveBodyFromWorld(entry);

    std::vector<ColliderEntry*>& solids = solidsScratch_;  // kept: a rebuild allocates less
    solids.clear();
    for (ColliderEntry* collider : entry.attached) {
        if (!collider->collider->IsTrigger()) solids.push_back(collider);
    }
    const Transform& transform = settings.GetTransform();
    entry.pose = TransformPose(transform);
    entry.stamp = transform.PoseStamp();
    entry.depth = Depth(transform);
    entry.phys.colliders = solids;
    if (solids.empty()) {
        // Keep the body's own state so that a later collider resumes it.
        entry.setVelocity = velocity;
        entry.setAngularVelocity = angular;
        entry.velocitySet = true;
        entry.shape.reset();
        entry.childShapes.clear();
        if (entry.rigid) entry.rigid->setCollisionShape(nullptr);
        return;
    }

    const btTransform toBody = entry.pose.inverse();
    std::unique_ptr<btCollisionShape> shape;
    // The old child shapes wait in kept room until the body holds the new ones, so that the
    // body's own list keeps its room: a corpse's compound limbs rebuild without the heap.
    std::vector<std::unique_ptr<btCollisionShape>>& oldChildren = oldChildrenScratch_;
    oldChildren.clear();
    for (auto& child : entry.childShapes)
        oldChildren.push_back(std::move(child));
    entry.childShapes.clear();
    std::vector<std::unique_ptr<btCollisionShape>>& children = entry.childShapes;
    entry.phys.layerBits = 0;
    if (solids.size() == 1) {
        const Collider& collider = *solids[0]->collider;
        entry.offset = toBody * ColliderPose(collider);
        shape = MakeShape(collider.Shape(), collider.GetTransform().LossyScale());
        entry.phys.compound = false;
    } else {
        std::vector<btTransform>& locals = localsScratch_;
        locals.clear();
        btVector3 centre(0, 0, 0);
        btScalar total = 0;
        for (ColliderEntry* solid : solids) {
            const Collider& collider = *solid->collider;
            children.push_back(MakeShape(collider.Shape(), collider.GetTransform().LossyScale()));
            locals.push_back(toBody * ColliderPose(collider));
            const btScalar volume = ShapeVolume(*children.back());
            centre += locals.back().getOrigin() * volume;
            total += volume;
        }
        centre /= std::max(total, btScalar(1e-9f));
        entry.offset = btTransform(btQuaternion::getIdentity(), centre);
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
        const btTransform fromCentre = entry.offset.inverse();
        for (std::size_t i = 0; i < solids.size(); ++i)
            compound->addChildShape(fromCentre * locals[i], children[i].get());
        shape = std::move(compound);
        entry.phys.compound = true;
    }
    for (ColliderEntry* solid : solids) {
        solid->layer = solid->collider->GetGameObject().GetLayer();
        entry.phys.layerBits |= 1u << solid->layer;
    }

    if (!entry.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
        entry.rigid = std::make_unique<btRigidBody>(info);
    }
    btRigidBody& rigid = *entry.rigid;
    rigid.setCollisionShape(shape.get());
    entry.shape = std::move(shape);
    oldChildren.clear();

    PhysObject& phys = entry.phys;
    const bool kinematic = settings.IsKinematic();
    phys.kind = kinematic ? MotionKind::Kinematic : MotionKind::Dynamic;
    phys.trigger = false;
    phys.collideMask = layers_.MaskFor(phys.layerBits);
    phys.ownerId = settings.GetGameObject().GetInstanceID();
    phys.bodyId = settings.GetInstanceID();
    phys.hears = Hears(phys, &entry);
    rigid.setUserPointer(&phys);

    btVector3 inertia(0, 0, 0);
    if (kinematic) {
        rigid.setMassProps(0, inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const btScalar mass = std::max(settings.Mass(), 1e-4f);
        entry.shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rigid.setAngularFactor(settings.FreezeRotation() ? 0.0f : 1.0f);
    SetDamping(entry);
    const bool gravity = settings.UseGravity();
    rigid.setFlags(gravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                           : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    SetSweep(entry);

    const btTransform pose = entry.pose * entry.offset;
    rigid.setCenterOfMassTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.updateInertiaTensor();
    rigid.clearForces();
    world_.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!gravity) rigid.setGravity(btVector3(0, 0, 0));
    if (kinematic) {
        // Never the transform's stamp: the coming step counts as a move, so the body meets its
        // resting neighbours in the narrow phase once before it may rest (SyncBeforeStep).
        entry.stamp = transform.PoseStamp() - 1;
        phys.nearDynamic = false;
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
        rigid.setLinearVelocity(velocity);
        rigid.setAngularVelocity(angular);
    }
    rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
    rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
    phys.inWorld = true;
}

void PhysicsScene::SetDamping(BodyEntry& entry) {
    if (!entry.rigid) return;
    const Rigidbody& settings = *entry.body;
    entry.rigid->setDamping(BulletDamping(settings.Drag(), stepSeconds_),
                            BulletDamping(settings.AngularDrag(), stepSeconds_));
}

void PhysicsScene::SetSweep(BodyEntry& entry) {
    if (!entry.rigid || !entry.shape) return;
    btRigidBody& rigid = *entry.rigid;
    const Rigidbody& settings = *entry.body;
    if (settings.GetCollisionDetectionMode() != CollisionDetectionMode::Discrete &&
        !settings.IsKinematic()) {
        const btScalar inner = InnerRadius(*entry.shape);
        rigid.setCcdMotionThreshold(inner);
        rigid.setCcdSweptSphereRadius(inner * 0.9f);
    } else {
        rigid.setCcdMotionThreshold(0);
    }
}

void PhysicsScene::DestroyConstraint(JointEntry& entry) {
    if (!entry.constraint) return;
    world_.removeConstraint(entry.constraint.get());
    entry.constraint.reset();
}

void PhysicsScene::LinkJoint(JointEntry& entry, BodyEntry* a, BodyEntry* b) {
    for (BodyEntry* old : {entry.a, entry.b}) {
        if (old) EraseValue(old->joints, &entry);
    }
    entry.a = a;
    entry.b = b;
    if (a) a->joints.push_back(&entry);
    if (b && b != a) b->joints.push_back(&entry);
}

void PhysicsScene::RebuildJoint(JointEntry& entry) {
    DestroyConstraint(entry);
    CharacterJoint& joint = *entry.joint;
    const Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
    const Rigidbody* connected = joint.ConnectedBody();
    BodyEntry* a = own ? own->entry_ : nullptr;
    BodyEntry* b = connected ? connected->entry_ : nullptr;
    if (a == b) b = nullptr;
    LinkJoint(entry, a, b);
    if (!a || !a->Simulated()) return;
    if (connected && (!b || !b->Simulated())) return;
    if (!a->Dynamic() && !(b && b->Dynamic())) return;

    const CharacterJointSettings& s = joint.Settings();
    const float low = glm::radians(std::min(s.lowTwistLimit, s.highTwistLimit));
    const float high = glm::radians(std::max(s.lowTwistLimit, s.highTwistLimit));
    // Bullet's twist range is symmetric: turn frame A to the middle of the asked range.
    const btTransform twistMiddle(btQuaternion(btVector3(1, 0, 0), (low + high) * 0.5f));
    const btTransform frameA =
        a->offset.inverse() * MakePose(joint.framePositionA_, joint.frameRotationA_) * twistMiddle;
    btTransform frameB = MakePose(joint.framePositionB_, joint.frameRotationB_);
    btRigidBody* other = &btTypedConstraint::getFixedBody();
    if (b) {
        frameB = b->offset.inverse() * frameB;
        other = b->rigid.get();
    }
    auto cone = std::make_unique<btConeTwistConstraint>(*a->rigid, *other, frameA, frameB);
    const auto swing = [](float degrees) {
        return glm::radians(std::clamp(std::fabs(degrees), 0.0f, 177.0f));
    };
    cone->setLimit(swing(s.swing1Limit), swing(s.swing2Limit), (high - low) * 0.5f, 0.9f, 0.3f,
                   1.0f);
    world_.addConstraint(cone.get(), !s.enableCollision);
    entry.constraint = std::move(cone);
}

void PhysicsScene::ApplyPending() {
    for (BodyEntry* entry : pending_) {
        entry->hasPending = false;
        if (entry->Dynamic()) {
            btRigidBody& rigid = *entry->rigid;
            if (!entry->force.isZero()) rigid.applyCentralForce(entry->force);
            if (!entry->velocityChange.isZero()) {
                rigid.setLinearVelocity(rigid.getLinearVelocity() + entry->velocityChange);
            }
            rigid.activate(true);
        }
        entry->force.setZero();
        entry->velocityChange.setZero();
    }
    pending_.clear();
}

void PhysicsScene::RebuildLists() {
    listsDirty_ = false;
    kinematic_.clear();
    dynamic_.clear();
    moving_.clear();
    static_.clear();
    for (auto& entry : bodies_) {
        if (!entry->Simulated()) continue;
        (entry->Dynamic() ? dynamic_ : kinematic_).push_back(entry.get());
    }
    // Parents first, else in list order (std::sort needs no buffer, unlike stable_sort).
    std::sort(dynamic_.begin(), dynamic_.end(), [](const BodyEntry* l, const BodyEntry* r) {
        return l->depth != r->depth ? l->depth < r->depth : l->slot < r->slot;
    });
    for (auto& entry : colliders_) {
        if (!entry->phys.inWorld) continue;
        (entry->phys.kind == MotionKind::Static ? static_ : moving_).push_back(entry.get());
    }
}

// --- step --------------------------------------------------------------------------------------

void PhysicsScene::ScanChanges() {
    for (auto& entry : colliders_) {
        const int layer = entry->collider->GetGameObject().GetLayer();
        if (layer == entry->layer) continue;
        entry->layer = layer;
        Queue(*entry);
    }
    for (ColliderEntry* entry : static_) {
        if (!entry->resting) {
            entry->resting = true;
            entry->object->forceActivationState(ISLAND_SLEEPING);
        }
        const std::uint32_t stamp = entry->collider->GetTransform().PoseStamp();
        if (stamp == entry->stamp) continue;
        entry->stamp = stamp;
        if (!PoseMoved(ColliderPose(*entry->collider), entry->pose)) continue;
        entry->moved = true;
        Queue(*entry);
    }
}

void PhysicsScene::SyncBeforeStep() {
    for (BodyEntry* entry : kinematic_) {
        btRigidBody& rigid = *entry->rigid;
        entry->velocityBefore = rigid.getLinearVelocity();
        const bool nearDynamic = entry->phys.nearDynamic;
        entry->phys.nearDynamic = false;
        const bool resting = rigid.getActivationState() == ISLAND_SLEEPING;
        const Transform& transform = entry->body->GetTransform();
        const std::uint32_t stamp = transform.PoseStamp();
        if (stamp != entry->stamp) {
            entry->stamp = stamp;
            entry->pose = TransformPose(transform);
            rigid.setWorldTransform(entry->pose * entry->offset);
            if (resting) rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else if (nearDynamic) {
            if (resting) rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else if (!resting && rigid.getLinearVelocity().isZero() &&
                   rigid.getAngularVelocity().isZero()) {
            // Held still for a whole step (Bullet's velocity from it is zero) and touching
            // nothing dynamic: asleep, its pairs with static and resting objects cost no
            // narrow phase, and its broadphase leaf moves to the resting set. Their contacts
            // stay as they were, so triggers still hear of them.
            rigid.forceActivationState(ISLAND_SLEEPING);
        }
    }
    for (BodyEntry* entry : dynamic_) {
        entry->velocityBefore = entry->rigid->getLinearVelocity();
        const Transform& transform = entry->body->GetTransform();
        const std::uint32_t stamp = transform.PoseStamp();
        if (stamp == entry->stamp) continue;
        entry->stamp = stamp;
        const btTransform pose = TransformPose(transform);
        if (!PoseMoved(pose, entry->pose)) continue;
        // Moved by code: teleport, keeping the velocity.
        entry->pose = pose;
        const btTransform body = pose * entry->offset;
        entry->rigid->setWorldTransform(body);
        entry->rigid->setInterpolationWorldTransform(body);
        entry->rigid->activate(true);
    }
    for (ColliderEntry* entry : moving_) {
        const std::uint32_t stamp = entry->collider->GetTransform().PoseStamp();
        if (stamp == entry->stamp) {
            // Held still: asleep, Bullet neither refreshes its bounds nor re-sorts its
            // broadphase leaf; pairs with awake objects still form and report.
            if (!entry->resting) {
                entry->resting = true;
                entry->object->forceActivationState(ISLAND_SLEEPING);
            }
            continue;
        }
        entry->stamp = stamp;
        entry->pose = ColliderPose(*entry->collider);
        entry->object->setWorldTransform(entry->pose);
        if (entry->resting) {
            entry->resting = false;
            entry->object->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
}

void PhysicsScene::WriteBack() {
    for (BodyEntry* entry : dynamic_) {
        if (!entry->rigid->isActive()) continue;
        entry->pose = entry->rigid->getWorldTransform() * entry->offset.inverse();
        Transform& transform = entry->body->GetTransform();
        transform.SetPositionAndRotation(ToGlm(entry->pose.getOrigin()),
                                         ToGlm(entry->pose.getRotation()));
        entry->stamp = transform.PoseStamp();
    }
}

void PhysicsScene::ScanContacts(ContactTracker& tracker) {
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        auto* a = static_cast<PhysObject*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<PhysObject*>(manifold->getBody1()->getUserPointer());
        if (!a || !b) continue;
        // Any manifold counts, empty ones too: Bullet's islands wake through all of them.
        if (a->kind == MotionKind::Dynamic && b->kind == MotionKind::Kinematic)
            b->nearDynamic = true;
        if (b->kind == MotionKind::Dynamic && a->kind == MotionKind::Kinematic)
            a->nearDynamic = true;
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const bool trigger = a->trigger || b->trigger;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            if (point.getDistance() > (trigger ? 0.0f : kSolidTouch)) continue;
            ColliderEntry* ca = Pick(*a, point.m_index0);
            ColliderEntry* cb = Pick(*b, point.m_index1);
            if (!ca || !cb || !layers_.Collide(ca->layer, cb->layer)) continue;
            if (trigger) {
                tracker.TriggerTouch(*ca, *cb);
                if (!a->compound && !b->compound) break;
            } else {
                tracker.SolidTouch(*ca, *cb, point);
            }
        }
    }
}

void PhysicsScene::Step(float seconds, ContactTracker& tracker) {
    if (seconds <= 0.0f) return;
    if (seconds != stepSeconds_) {
        stepSeconds_ = seconds;
        for (auto& entry : bodies_) {
            if (entry->Simulated()) Queue(*entry);  // damping depends on the step
        }
    }
    ScanChanges();
    Flush();
    SyncBeforeStep();
    world_.stepSimulation(seconds, 0, seconds);
    WriteBack();
    Changed();
    tracker.BeginStep();
    ScanContacts(tracker);
    // After a load's (or a spawned crowd's) objects are made and have met, so that the room is
    // for what play adds; a few kills in one frame never come near the bulk.
    if (addedSinceStep_ >= kBulkAdds) {
        for (const HeapRoom& room : kBulletHeapRoom)
            ReserveBulletHeap(room.blockSize, room.count);
    }
    addedSinceStep_ = 0;
}

// --- queries -----------------------------------------------------------------------------------

namespace {

// The broadphase's own box test, in its order (the moving set, then the static one), without
// its per-leaf virtual calls.
struct Leaves final : btDbvt::ICollide {
    std::vector<const btCollisionObject*>* found = nullptr;
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        found->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

// Shape `child` of a compound object (-1: the object's own shape) touches the sphere.
bool ShapeTouches(const btCollisionObject& object, int child, const btVector3& centre,
                  btScalar radius) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (child < 0) return SphereTouches(*shape, object.getWorldTransform(), centre, radius);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    return SphereTouches(*compound->getChildShape(child),
                         object.getWorldTransform() * compound->getChildTransform(child), centre,
                         radius);
}

// Calls fn(object, entry, child) for each collider of the candidates, in order, that the query
// may see (child: its shape's index in a compound, else -1).
template <class Fn>
void EachCollider(const std::vector<const btCollisionObject*>& candidates, bool includeTriggers,
                  Fn fn) {
    for (const btCollisionObject* object : candidates) {
        const auto* phys = static_cast<const PhysObject*>(object->getUserPointer());
        if (!phys) continue;
        for (std::size_t i = 0; i < phys->colliders.size(); ++i) {
            const ColliderEntry* entry = phys->colliders[i];
            if (!entry || (entry->trigger && !includeTriggers)) continue;
            fn(*object, *entry, phys->compound ? static_cast<int>(i) : -1);
        }
    }
}

}  // namespace

void PhysicsScene::BoxCandidates(const btVector3& centre, btScalar radius) {
    candidates_.clear();
    Leaves leaves;
    leaves.found = &candidates_;
    const btVector3 reach(radius, radius, radius);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(centre - reach, centre + reach);
    for (const btDbvt& set : broadphase_.m_sets)
        set.collideTV(set.m_root, bounds, leaves);
}

void PhysicsScene::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                 bool includeTriggers, std::vector<Collider*>& out,
                                 OverlapMemo* memo) {
    Flush();
    const btScalar r = std::max(radius, 0.0f);
    const btVector3 c = ToBt(centre);
    const auto onMask = [layerMask](const ColliderEntry& entry) {
        return (layerMask & (1u << entry.collider->GetGameObject().GetLayer())) != 0;
    };
    if (!memo) {
        BoxCandidates(c, r);
        EachCollider(candidates_, includeTriggers,
                     [&](const btCollisionObject& object, const ColliderEntry& entry, int child) {
                         if (onMask(entry) && ShapeTouches(object, child, c, r))
                             out.push_back(entry.collider);
                     });
        return;
    }
    // The broadphase and the poses hold still between changes; layers are read live below.
    if (memo->version_ != version_ || memo->centre_ != centre || memo->radius_ != radius ||
        memo->triggers_ != includeTriggers) {
        memo->version_ = version_;
        memo->centre_ = centre;
        memo->radius_ = radius;
        memo->triggers_ = includeTriggers;
        memo->candidates_.clear();
        BoxCandidates(c, r);
        EachCollider(candidates_, includeTriggers,
                     [&](const btCollisionObject& object, const ColliderEntry& entry, int child) {
                         memo->candidates_.push_back({&object, &entry, child, -1});
                     });
    }
    for (OverlapMemo::Candidate& candidate : memo->candidates_) {
        if (!onMask(*candidate.entry)) continue;
        if (candidate.touches < 0)
            candidate.touches = ShapeTouches(*candidate.object, candidate.child, c, r) ? 1 : 0;
        if (candidate.touches) out.push_back(candidate.entry->collider);
    }
}

int PhysicsScene::AwakeBodyCount() const {
    int awake = 0;
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* object = objects[i];
        if (!object->isStaticOrKinematicObject() && object->isActive()) ++awake;
    }
    return awake;
}

}  // namespace zr
