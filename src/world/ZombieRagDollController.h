#pragma once
// ZombieRagDollController: swaps a zombie between its living body (animator, main capsule,
// simulated main body; bone shapes off and bone bodies kinematic) and a limp ragdoll (the
// exact opposite of each of these; a world nobody sees leaves the bones out of the physics).
// The bones are those under the zombie's ragDollHip.
// A limp body out of every view may be frozen: its bones rest where they are and cost the
// physics nothing until thawed (or switched).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace zr {

class Collider;
class ZombieController;

class ZombieRagDollController : public Component {
  public:
    Ref<ZombieController> zombieController;        // designer-set
    std::vector<Ref<Collider>> ragDollColliders;   // filled by GetRagDollBits
    std::vector<Ref<Rigidbody>> limbsRigidbodies;  // filled by GetRagDollBits

    // Every collision shape and rigid body under ragDollHip (the hip included), active objects
    // only; bones under inactive objects are never collected nor switched.
    void GetRagDollBits();
    // Animator off, bone shapes on, bone bodies simulated, main shape off, main body kinematic.
    // In a world whose frames nobody draws (World::framesDrawn false) the bones keep their
    // shapes off and their bodies kinematic: the corpse holds the pose of its death and costs
    // the physics nothing.
    void RagDollModeOn();
    // Bone shapes off, bone bodies kinematic, animator on, main shape on, main body simulated.
    void RagDollModeOff();
    // Pushes every bone along hitForceDirection's forward axis with DeadForcePower newtons (a
    // continuous force over the next physics step), on the body that carries the bone's shape
    // (a body carrying two bone shapes gets twice the force). Nothing calls it by itself.
    void ActivateVelocity();

    // Every bone body sleeps in the same step (one awake bone would wake its linked
    // neighbours); Thaw wakes them all. Either switch above ends a freeze.
    void Freeze();
    void Thaw();
    bool IsFrozen() const { return frozen_; }
    // A limp body on the ground loses its energy: while `on`, every bone body takes
    // kSettledDrag and kSettledAngularDrag, else its own drags. Either switch above turns it
    // off.
    static constexpr float kSettledDrag = 8.0f;
    static constexpr float kSettledAngularDrag = 16.0f;
    void SetSettling(bool on);
    bool IsSettling() const { return settling_; }
    // True when every bone body moves slower than `speed` (units a second) and turns slower
    // than `spin` (radians a second).
    bool AllBonesSlowerThan(float speed, float spin) const;
    // A frozen body that something woke (a touch from a body that is awake).
    bool WokenWhileFrozen() const;
    // The hip bone's body (filled by GetRagDollBits; empty when the hip has none).
    Rigidbody* HipBody() const { return hipBody_.Get(); }
    // Bones built with swept motion keep it while `on`, else step discretely (once the car can
    // no longer meet them, sweeping is wasted work). Either switch above turns it back on.
    void SetSweeping(bool on);

  private:
    struct Swept {
        Ref<Rigidbody> body;
        CollisionDetectionMode mode;
    };
    struct Drags {
        float drag = 0.0f;
        float angular = 0.0f;
    };
    Ref<Rigidbody> hipBody_;
    std::vector<Swept> swept_;  // filled by GetRagDollBits
    std::vector<Drags> drags_;  // limbsRigidbodies' own, filled by GetRagDollBits
    bool frozen_ = false;
    bool settling_ = false;
    bool sweeping_ = true;
};

}  // namespace zr
