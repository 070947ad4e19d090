#pragma once
// ZombieRagDollController: swaps a zombie between its living body (animator, main capsule,
// simulated main body; bone shapes off and bone bodies kinematic) and a limp ragdoll (the
// exact opposite of each of these). The bones are those under the zombie's ragDollHip.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class Collider;
class Rigidbody;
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
    void RagDollModeOn();
    // Bone shapes off, bone bodies kinematic, animator on, main shape on, main body simulated.
    void RagDollModeOff();
    // Pushes every bone body along hitForceDirection's forward axis with DeadForcePower newtons
    // (a continuous force over the next physics step). Nothing calls it by itself.
    void ActivateVelocity();
};

}  // namespace zr
