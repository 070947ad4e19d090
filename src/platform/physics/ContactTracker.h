#pragma once
// ContactTracker: turns each step's touching pairs into trigger enter / stay / exit and
// collision-start notifications, one per side (internal to the physics module).

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btManifoldPoint;

namespace zr {

struct ColliderEntry;

struct PhysicsEvent {
    enum class Kind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
    Kind kind = Kind::TriggerStay;
    Ref<Collider> self;   // whose components hear of it
    Ref<Collider> other;  // what they are told about
    Collision collision;  // CollisionEnter only; collider and rigidbody are filled at delivery
};

class ContactTracker {
  public:
    ContactTracker();  // takes the room a big horde's steps need
    // Scan of one step: report every touching pair (repeats are fine), then end the step.
    void BeginStep();
    void TriggerTouch(ColliderEntry& a, ColliderEntry& b);
    // `point` as Bullet gives it, with `a` on its side 0.
    void SolidTouch(ColliderEntry& a, ColliderEntry& b, const btManifoldPoint& point);
    // Appends the step's notifications: exits, enters, stays, collision starts.
    void EndStep(std::vector<PhysicsEvent>& events);
    // The collider leaves physics: its pairs end now; the other sides hear OnTriggerExit at the
    // next EndStep (dropped there if it has been destroyed by then).
    void Forget(const ColliderEntry& gone);
    int TrackedTriggerPairs() const { return static_cast<int>(triggers_.size()); }

  private:
    struct Tracked {
        std::uint64_t key;
        Ref<Collider> a, b;  // a has the lower id
    };
    struct Touch {
        std::uint64_t key;
        ColliderEntry* a;
        ColliderEntry* b;
    };
    struct SolidPoint {
        std::uint64_t key;
        ColliderEntry* a;
        ColliderEntry* b;
        ContactPoint onA;   // normal toward a
        std::size_t order;  // place in the step's scan
    };
    static void AddPair(std::vector<PhysicsEvent>& events, PhysicsEvent::Kind kind,
                        const Ref<Collider>& a, const Ref<Collider>& b);
    void AddCollisionStart(std::vector<PhysicsEvent>& events, std::size_t first, std::size_t last);

    std::vector<Tracked> triggers_;      // sorted by key
    std::vector<std::uint64_t> solids_;  // sorted
    std::vector<Touch> touches_;
    std::vector<SolidPoint> points_;
    std::vector<PhysicsEvent> exits_;
    std::vector<PhysicsEvent> enters_;
    std::vector<Tracked> nextTriggers_;
    std::vector<std::uint64_t> nextSolids_;
};

}  // namespace zr
