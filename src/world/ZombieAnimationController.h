#pragma once
// ZombieAnimationController: turns a ZombieAnimations value into the matching animator trigger.
// The idle trigger's name starts with U+0130 (capital I with dot above): the animator data must
// use exactly "İsIdle".

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/ZombieAnimations.h"

namespace zr {

class ZombieController;

class ZombieAnimationController : public Component {
  public:
    static inline const int isWalk = Animator::StringToHash("isWalk");
    static inline const int isIdle = Animator::StringToHash("\u0130sIdle");
    static inline const int isAttackV1 = Animator::StringToHash("isAttackV1");
    static inline const int isAttackV2 = Animator::StringToHash("isAttackV2");
    static inline const int isJumpToCar = Animator::StringToHash("isJumpToCar");

    Ref<Animator> animator;  // the zombie's animator
    Ref<ZombieController> zombieController;

    // Idle, Walk and JumpToCar fire their trigger; Attack fires one of the two attack triggers
    // at random (even odds); Scream and unknown values do nothing.
    void PlayAnimation(ZombieAnimations zombieAnimation);
};

}  // namespace zr
