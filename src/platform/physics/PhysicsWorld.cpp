/*
 * Connects the game world's components to the Bullet scene and tells them about contacts.
 * Colliders, rigidbodies and joints register here and keep a pointer to their scene entry, which
 * is what the scene works on from then on. Each fixed step runs the scene, which reports touching
 * pairs to the tracker; the tracker turns them into a list of events, and only then are the
 * components' hooks called. The layer matrix, tracker and event list sit in one shared block that
 * the scene refers to, so that block has to outlive the scene.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace zr {

struct PhysicsWorld::Events {
    LayerMatrix layers;
    ContactTracker tracker;
    std::vector<PhysicsEvent> step;
    std::vector<Ref<Component>> receivers;
    // True while hooks are being called; FixedStep returns at once then, so the list being walked
    // is neither cleared nor refilled.
    bool delivering = false;
};

// The scene keeps a reference to the layer matrix inside events_. Members are built in declaration
// order and destroyed in reverse, so events_ must stay declared before scene_.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      events_(std::make_unique<Events>()),
      scene_(std::make_unique<PhysicsScene>(events_->layers)) {
    events_->step.reserve(1024);  // twice a step's most with 600 zombies around the car
}

// Defined here because the header only forward-declares Events and PhysicsScene, and unique_ptr
// needs the complete types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* found = world.FindSystem<PhysicsWorld>()) return *found;
    return world.AddSystem<PhysicsWorld>(world);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    scene_->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // An unchanged setting stops here, since a refilter goes over every pair and not just those on
    // layers a and b.
    if (events_->layers.Collide(a, b) == collide) return;
    events_->layers.Set(a, b, collide);
    scene_->RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    return events_->layers.Collide(a, b);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> found;
    OverlapSphere(centre, radius, layerMask, found, triggers);
    return found;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                std::vector<Collider*>& out, QueryTriggers triggers) {
    out.clear();
    scene_->OverlapSphere(centre, radius, layerMask, triggers == QueryTriggers::Include, out);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                std::vector<Collider*>& out, QueryTriggers triggers,
                                OverlapMemo& memo) {
    out.clear();
    scene_->OverlapSphere(centre, radius, layerMask, triggers == QueryTriggers::Include, out,
                          &memo);
    return static_cast<int>(out.size());
}

int PhysicsWorld::SimulatedObjectCount() const {
    // Registrations and removals wait in the scene until a flush, so without this the count would
    // lag behind them.
    scene_->Flush();
    return scene_->ObjectCount();
}

int PhysicsWorld::AwakeBodyCount() const {
    return scene_->AwakeBodyCount();
}

int PhysicsWorld::BodyCount() const {
    return scene_->BodyCount();
}

const Rigidbody& PhysicsWorld::BodyAt(int index) const {
    return scene_->BodyAt(index);
}

// --- registration ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    // A set entry_ marks the collider as registered, so a second call changes nothing. The bodies
    // and joints below follow the same rule.
    if (collider.entry_) return;
    collider.physics_ = this;
    collider.entry_ = &scene_->Add(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.entry_) return;
    // The tracker has to let go of the entry first: Remove hands it back to the spares, where a
    // later Add may give it to another collider.
    events_->tracker.Forget(*collider.entry_);
    scene_->Remove(*collider.entry_);
    collider.entry_ = nullptr;
    collider.physics_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.entry_) return;
    body.physics_ = this;
    body.entry_ = &scene_->Add(body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.entry_) return;
    scene_->Remove(*body.entry_);
    body.entry_ = nullptr;
    body.physics_ = nullptr;
}

void PhysicsWorld::Register(CharacterJoint& joint) {
    if (joint.entry_) return;
    joint.physics_ = this;
    joint.entry_ = &scene_->Add(joint);
}

void PhysicsWorld::Unregister(CharacterJoint& joint) {
    if (!joint.entry_) return;
    scene_->Remove(*joint.entry_);
    joint.entry_ = nullptr;
    joint.physics_ = nullptr;
}

// --- step --------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    if (events_->delivering) return;
    // The recheck runs only when the world's hearer version has moved, and before the step, so
    // that newly wanted trigger pairs can form in this very step.
    if (world_.HearerVersion() != hearerVersion_) {
        hearerVersion_ = world_.HearerVersion();
        scene_->RecheckHearing();
    }
    scene_->Step(world_.time.fixedDeltaTime, events_->tracker);
    events_->step.clear();
    events_->tracker.EndStep(events_->step);
    Deliver();
}

namespace {

// Calls the one hook that matches the event's kind, with the other collider as seen from the
// receiver's side.
void Notify(Component& receiver, const PhysicsEvent& event, Collider& other) {
    switch (event.kind) {
        case PhysicsEvent::Kind::TriggerEnter:
            receiver.OnTriggerEnter(other);
            break;
        case PhysicsEvent::Kind::TriggerStay:
            receiver.OnTriggerStay(other);
            break;
        case PhysicsEvent::Kind::TriggerExit:
            receiver.OnTriggerExit(other);
            break;
        case PhysicsEvent::Kind::CollisionEnter: {
            // The event is shared by all receivers, so the collider and rigidbody are filled in on
            // a copy.
            Collision collision = event.collision;
            collision.collider = &other;
            collision.rigidbody = other.AttachedRigidbody();
            receiver.OnCollisionEnter(collision);
            break;
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver() {
    // Handlers may destroy, deactivate or spawn: everything is re-checked through Refs.
    events_->delivering = true;
    auto& receivers = events_->receivers;
    auto deliverTo = [&](GameObject& target, const PhysicsEvent& event) {
        // The receivers are gathered before any hook runs, because a hook may add or remove
        // components and so upset a walk over the target's own list.
        receivers.clear();
        for (const auto& component : target.Components()) {
            if (component->HearsPhysics()) receivers.emplace_back(component.get());
        }
        for (const Ref<Component>& ref : receivers) {
            Component* receiver = ref.Get();
            Collider* self = event.self.Get();
            Collider* other = event.other.Get();
            // Checked again before each receiver, as the previous one may have destroyed or
            // disabled either collider. Returning skips the remaining receivers of this target
            // only; the body's object gets its own call and its own checks.
            if (!self || !other || !self->IsActiveAndEnabled()) return;
            // After a collider has left, only its exit is still told.
            if (event.kind != PhysicsEvent::Kind::TriggerExit && !other->IsActiveAndEnabled()) {
                return;
            }
            if (receiver && receiver->IsActiveAndEnabled()) Notify(*receiver, event, *other);
        }
    };
    // FixedStep does not run again before this returns, so the list stays as it is.
    for (const PhysicsEvent& event : events_->step) {
        Collider* self = event.self.Get();
        if (!self || !self->IsActiveAndEnabled()) continue;
        // Body and object are taken as Refs before the first delivery, since its hooks may destroy
        // them or the collider.
        const Ref<Rigidbody> body = self->AttachedRigidbody();
        const Ref<GameObject> own = &self->GetGameObject();
        deliverTo(*own, event);
        // A body on the collider's own object was already served by the first call. With a
        // collider on a child and the Rigidbody on its parent, the child's components hear the
        // event first, then the parent's.
        if (body && own && &body->GetGameObject() != own.Get()) {
            deliverTo(body->GetGameObject(), event);
        }
    }
    events_->delivering = false;
}

}  // namespace zr
