/*
 * Maps a requested animation to a trigger hash and fires it on the animator, if there still is
 * one.
 */
#include "world/ZombieAnimationController.h"

#include "platform/math/Random.h"

namespace zr {

void ZombieAnimationController::PlayAnimation(ZombieAnimations zombieAnimation) {
    int trigger;
    switch (zombieAnimation) {
        case ZombieAnimations::Idle:
            trigger = isIdle;
            break;
        case ZombieAnimations::Walk:
            trigger = isWalk;
            break;
        case ZombieAnimations::JumpToCar:
            trigger = isJumpToCar;
            break;
        case ZombieAnimations::Attack:
            // The upper bound is excluded, so the draw is 0 or 1: 0 gives isAttackV1, 1 gives
            // isAttackV2.
            trigger = Random::Range(0, 2) == 0 ? isAttackV1 : isAttackV2;
            break;
        default:  // Scream, and numbers outside the enumeration
            return;
    }
    if (Animator* target = animator.Get()) target->SetTrigger(trigger);
}

}  // namespace zr
