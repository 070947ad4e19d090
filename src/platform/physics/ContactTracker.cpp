/*
 * Sorts a step's raw touches by a 64-bit pair key and compares them with the pairs kept from the
 * step before. Triggers are merged against triggers_, solids are looked up in solids_, and the new
 * sorted lists are then swapped in for the next step. The call order is BeginStep, the touches,
 * EndStep. Touches hold bare entry pointers, so the entries must live until EndStep has read them.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntries.h"

namespace zr {

namespace {

// Callers pass the lower id first, so a pair has one key whichever side reports it: ids 3 and 7
// give 3 in the upper half and 7 in the lower.
std::uint64_t PairKey(const ColliderEntry& a, const ColliderEntry& b) {
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
}
bool HasId(std::uint64_t key, std::uint32_t id) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
}
btVector3 BodyVelocity(const ColliderEntry& entry) {
    if (entry.body && entry.body->Simulated()) return entry.body->velocityBefore;
    return {0, 0, 0};
}

// Room taken up front, about twice a step's most with 600 zombies around the car (140 trigger
// pairs, 420 contact points on 260 solid pairs, 410 notifications): play never grows the lists.
constexpr std::size_t kPairRoom = 512;
constexpr std::size_t kPointRoom = 1024;

}  // namespace

ContactTracker::ContactTracker() {
    triggers_.reserve(kPairRoom);
    nextTriggers_.reserve(kPairRoom);
    touches_.reserve(kPairRoom);
    solids_.reserve(kPointRoom);
    nextSolids_.reserve(kPointRoom);
    points_.reserve(kPointRoom);
    // Room for 256 events: an entering pair adds two, one per side, while Forget adds one per
    // pair.
    exits_.reserve(kPairRoom / 2);
    enters_.reserve(kPairRoom / 2);
}

void ContactTracker::BeginStep() {
    touches_.clear();
    points_.clear();
}

void ContactTracker::TriggerTouch(ColliderEntry& a, ColliderEntry& b) {
    if (a.id < b.id) {
        touches_.push_back({PairKey(a, b), &a, &b});
    } else {
        touches_.push_back({PairKey(b, a), &b, &a});
    }
}

void ContactTracker::SolidTouch(ColliderEntry& a, ColliderEntry& b, const btManifoldPoint& point) {
    ContactPoint contact;
    contact.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    contact.separation = point.getDistance();
    // Bullet's normal points from side 1 toward side 0.
    const glm::vec3 towardA = ToGlm(point.m_normalWorldOnB);
    // The stored normal points toward the lower id, so it is negated when the sides swap. The size
    // is read before the push and so is the point's own index.
    if (a.id < b.id) {
        contact.normal = towardA;
        points_.push_back({PairKey(a, b), &a, &b, contact, points_.size()});
    } else {
        contact.normal = -towardA;
        points_.push_back({PairKey(b, a), &b, &a, contact, points_.size()});
    }
}

// Tells both sides by swapping self and other between two pushes. The first push copies, because
// the event is used again.
void ContactTracker::AddPair(std::vector<PhysicsEvent>& events, PhysicsEvent::Kind kind,
                             const Ref<Collider>& a, const Ref<Collider>& b) {
    PhysicsEvent event;
    event.kind = kind;
    event.self = a;
    event.other = b;
    events.push_back(event);
    event.self = b;
    event.other = a;
    events.push_back(std::move(event));
}

// Takes the run [first, last) of points_, which must share one key. Each side gets the other's
// velocity minus its own: with A at rest and B moving at (0, 0, -5), A is told (0, 0, -5) and B
// (0, 0, 5).
void ContactTracker::AddCollisionStart(std::vector<PhysicsEvent>& events, std::size_t first,
                                       std::size_t last) {
    const SolidPoint& pair = points_[first];
    const btVector3 velocityA = BodyVelocity(*pair.a);
    const btVector3 velocityB = BodyVelocity(*pair.b);
    PhysicsEvent onA;
    onA.kind = PhysicsEvent::Kind::CollisionEnter;
    onA.self = pair.a->ref;
    onA.other = pair.b->ref;
    onA.collision.relativeVelocity = ToGlm(velocityB - velocityA);
    PhysicsEvent onB;
    onB.kind = PhysicsEvent::Kind::CollisionEnter;
    onB.self = pair.b->ref;
    onB.other = pair.a->ref;
    onB.collision.relativeVelocity = ToGlm(velocityA - velocityB);
    for (std::size_t i = first; i < last; ++i) {
        onA.collision.contacts.push_back(points_[i].onA);
        ContactPoint flipped = points_[i].onA;
        flipped.normal = -flipped.normal;
        onB.collision.contacts.push_back(flipped);
    }
    events.push_back(std::move(onA));
    events.push_back(std::move(onB));
}

void ContactTracker::EndStep(std::vector<PhysicsEvent>& events) {
    // Exits left by Forget since the last step go out ahead of the exits found below.
    events.insert(events.end(), std::make_move_iterator(exits_.begin()),
                  std::make_move_iterator(exits_.end()));
    exits_.clear();

    // Triggers: merge this step's touches with the pairs already inside.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& l, const Touch& r) { return l.key < r.key; });
    touches_.erase(std::unique(touches_.begin(), touches_.end(),
                               [](const Touch& l, const Touch& r) { return l.key == r.key; }),
                   touches_.end());
    nextTriggers_.clear();
    enters_.clear();
    std::size_t i = 0, j = 0;
    // With keys {5, 9} inside and {9, 12} touching, 5 exits, 9 is carried over and 12 enters. The
    // end-of-list tests come first, so neither index reads past its list.
    while (i < triggers_.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < triggers_.size() && triggers_[i].key < touches_[j].key)) {
            AddPair(events, PhysicsEvent::Kind::TriggerExit, triggers_[i].a, triggers_[i].b);
            ++i;
        } else if (i == triggers_.size() || touches_[j].key < triggers_[i].key) {
            Tracked entered{touches_[j].key, touches_[j].a->ref, touches_[j].b->ref};
            // Enters wait in their own list so that they follow the last exit.
            AddPair(enters_, PhysicsEvent::Kind::TriggerEnter, entered.a, entered.b);
            nextTriggers_.push_back(std::move(entered));
            ++j;
        } else {
            nextTriggers_.push_back(std::move(triggers_[i]));
            ++i;
            ++j;
        }
    }
    events.insert(events.end(), std::make_move_iterator(enters_.begin()),
                  std::make_move_iterator(enters_.end()));
    triggers_.swap(nextTriggers_);
    // After the swap triggers_ also holds the pairs just entered, so a new pair hears both enter
    // and stay in the same step.
    for (const Tracked& pair : triggers_)
        AddPair(events, PhysicsEvent::Kind::TriggerStay, pair.a, pair.b);

    // Solids: only the start of a contact is told.
    // In the order Bullet gave them within a pair (std::sort needs no buffer, stable_sort does).
    std::sort(points_.begin(), points_.end(), [](const SolidPoint& l, const SolidPoint& r) {
        return l.key < r.key || (l.key == r.key && l.order < r.order);
    });
    nextSolids_.clear();
    // Each run of equal keys is one pair. Runs come in ascending order, so nextSolids_ is built
    // sorted, as the next step's binary_search needs.
    for (std::size_t first = 0; first < points_.size();) {
        std::size_t last = first + 1;
        while (last < points_.size() && points_[last].key == points_[first].key)
            ++last;
        const std::uint64_t key = points_[first].key;
        nextSolids_.push_back(key);
        if (!std::binary_search(solids_.begin(), solids_.end(), key)) {
            AddCollisionStart(events, first, last);
        }
        first = last;
    }
    solids_.swap(nextSolids_);
}

// Queues an exit for the remaining side only, then erases the pair so that EndStep cannot report
// it again. With its solid keys gone too, a later touch under the same id counts as a new start.
// Erasing keeps the order, so both lists stay sorted.
void ContactTracker::Forget(const ColliderEntry& gone) {
    auto ends = [&](const Tracked& pair) { return HasId(pair.key, gone.id); };
    for (const Tracked& pair : triggers_) {
        if (!ends(pair)) continue;
        // For ids 3 and 7 with 7 gone, the upper half is 3, so a is the one told and b is what it
        // is told about.
        const bool goneIsA = static_cast<std::uint32_t>(pair.key >> 32) == gone.id;
        PhysicsEvent exit;
        exit.kind = PhysicsEvent::Kind::TriggerExit;
        exit.self = goneIsA ? pair.b : pair.a;
        exit.other = goneIsA ? pair.a : pair.b;
        exits_.push_back(std::move(exit));
    }
    std::erase_if(triggers_, ends);
    std::erase_if(solids_, [&](std::uint64_t key) { return HasId(key, gone.id); });
}

}  // namespace zr
