#pragma once
// ZombieRig: the zombies' 11 bone names and their animator data. The poses are local Euler
// rotations of bones that hang straight down at rest (legs, arms) or point up (spine, head);
// -90 about X points a hanging arm forward.
//
// States: "Idle" (swaying, arms forward; the default), "Walk" (the shamble), "AttackV1"
// (two-armed lunge), "AttackV2" (alternating claws), "JumpToCar" (crouched on the wreck, then
// attacks). Triggers, from any state: "İsIdle", "isWalk", "isAttackV1", "isAttackV2",
// "isJumpToCar". The bones above the aim point are posed even where nobody draws the frames.

#include "platform/animation/AnimatorController.h"

namespace zr {

class ZombieRig {
  public:
    static constexpr const char* kHips = "Hips";
    static constexpr const char* kSpine = "Spine";
    static constexpr const char* kHead = "Head";
    static constexpr const char* kUpperArmL = "UpperArm.L";
    static constexpr const char* kLowerArmL = "LowerArm.L";
    static constexpr const char* kUpperArmR = "UpperArm.R";
    static constexpr const char* kLowerArmR = "LowerArm.R";
    static constexpr const char* kUpperLegL = "UpperLeg.L";
    static constexpr const char* kLowerLegL = "LowerLeg.L";
    static constexpr const char* kUpperLegR = "UpperLeg.R";
    static constexpr const char* kLowerLegR = "LowerLeg.R";
    // The bullets' aim point, on the spine: play reads where it is.
    static constexpr const char* kBulletTarget = "BulletTarget";

    // The states and transitions above.
    static AnimatorController Motions();
};

}  // namespace zr
