/*
 * Builds the zombies' animator data from key tables written in code. Each state has its own
 * function, which starts an AnimatorState and appends one BoneTrack per bone it poses;
 * ReachingArms and StraightLegs add tracks that several states share. Motions collects the states
 * and joins them by name with transitions. In the states that repeat, a track with several keys
 * ends on the values it starts with, so the cycle closes without a jump.
 */
#include "content/ZombieRig.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace zr {

namespace {

// A looping track through `keys` (times 0..1, Euler degrees).
BoneTrack Track(const char* bone, std::initializer_list<BoneKey> keys) {
    // The keys are copied into a vector because the array behind an initializer_list lasts no
    // longer than the caller's full expression.
    return BoneTrack{bone, std::vector<BoneKey>(keys), {}};
}

// Arms reaching forward, bobbing between two pitches.
void ReachingArms(AnimatorState& state, float pitchA, float pitchB) {
    // The left arm goes A, B, A while the right goes B, A, B, so one rises as the other sinks. The
    // roll is mirrored: A goes with -4 on the left and 4 on the right, B with -8 and 8.
    state.tracks.push_back(
        Track(ZombieRig::kUpperArmL,
              {{0.0f, {pitchA, 0, -4}}, {0.5f, {pitchB, 0, -8}}, {1.0f, {pitchA, 0, -4}}}));
    state.tracks.push_back(
        Track(ZombieRig::kUpperArmR,
              {{0.0f, {pitchB, 0, 8}}, {0.5f, {pitchA, 0, 4}}, {1.0f, {pitchB, 0, 8}}}));
    state.tracks.push_back(Track(ZombieRig::kLowerArmL, {{0.0f, {-12, 0, 0}}}));
    state.tracks.push_back(Track(ZombieRig::kLowerArmR, {{0.0f, {-12, 0, 0}}}));
}

// Writes zero angles so that a state which moves just the upper body still gives the legs and hips
// a track. Tracks are appended, so calling this from Walk, which keys these bones itself, would
// list them twice.
void StraightLegs(AnimatorState& state) {
    for (const char* bone : {ZombieRig::kUpperLegL, ZombieRig::kUpperLegR, ZombieRig::kLowerLegL,
                             ZombieRig::kLowerLegR})
        state.tracks.push_back(Track(bone, {{0.0f, {0, 0, 0}}}));
    state.tracks.push_back(Track(ZombieRig::kHips, {{0.0f, {0, 0, 0}}}));
}

AnimatorState Idle() {
    AnimatorState state{"Idle", 2.2f, true, {}};
    state.tracks.push_back(
        Track(ZombieRig::kSpine, {{0.0f, {8, 0, 3}}, {0.5f, {11, 0, -3}}, {1.0f, {8, 0, 3}}}));
    state.tracks.push_back(
        Track(ZombieRig::kHead, {{0.0f, {12, 0, 8}}, {0.5f, {16, 0, -8}}, {1.0f, {12, 0, 8}}}));
    ReachingArms(state, -78.0f, -70.0f);
    StraightLegs(state);
    return state;
}

AnimatorState Walk() {
    AnimatorState state{"Walk", 1.1f, true, {}};
    state.tracks.push_back(
        Track(ZombieRig::kHips, {{0.0f, {0, 7, 0}}, {0.5f, {0, -7, 0}}, {1.0f, {0, 7, 0}}}));
    state.tracks.push_back(
        Track(ZombieRig::kSpine, {{0.0f, {14, -5, 2}}, {0.5f, {14, 5, -2}}, {1.0f, {14, -5, 2}}}));
    state.tracks.push_back(
        Track(ZombieRig::kHead, {{0.0f, {10, 0, 10}}, {0.5f, {10, 0, -10}}, {1.0f, {10, 0, 10}}}));
    ReachingArms(state, -88.0f, -76.0f);
    // Negative pitch swings a leg forward; a positive knee bend lifts the foot behind.
    state.tracks.push_back(Track(ZombieRig::kUpperLegL,
                                 {{0.0f, {-24, 0, 0}}, {0.5f, {22, 0, 0}}, {1.0f, {-24, 0, 0}}}));
    state.tracks.push_back(Track(ZombieRig::kUpperLegR,
                                 {{0.0f, {22, 0, 0}}, {0.5f, {-24, 0, 0}}, {1.0f, {22, 0, 0}}}));
    // The knee bends most at 0.6, just after the thigh has left its rearmost 22 at 0.5, and is
    // nearly straight, at 4, when the thigh reaches its foremost -24.
    state.tracks.push_back(
        Track(ZombieRig::kLowerLegL,
              {{0.0f, {4, 0, 0}}, {0.6f, {38, 0, 0}}, {0.85f, {10, 0, 0}}, {1.0f, {4, 0, 0}}}));
    // The left knee's keys moved by half a cycle: 0.6 becomes 0.1, 0.85 becomes 0.35 and 1.0
    // becomes 0.5. The cycle now wraps in mid-bend, so both ends need a key; 30 is close to the
    // left knee's value at 0.5, about 32 on a straight line from 4 to 38.
    state.tracks.push_back(Track(ZombieRig::kLowerLegR, {{0.0f, {30, 0, 0}},
                                                         {0.1f, {38, 0, 0}},
                                                         {0.35f, {10, 0, 0}},
                                                         {0.5f, {4, 0, 0}},
                                                         {1.0f, {30, 0, 0}}}));
    return state;
}

AnimatorState AttackV1() {
    AnimatorState state{"AttackV1", 0.8f, true, {}};
    state.tracks.push_back(
        Track(ZombieRig::kSpine, {{0.0f, {6, 0, 0}}, {0.45f, {34, 0, 0}}, {1.0f, {6, 0, 0}}}));
    state.tracks.push_back(
        Track(ZombieRig::kHead, {{0.0f, {0, 0, 0}}, {0.45f, {-20, 0, 0}}, {1.0f, {0, 0, 0}}}));
    // Both arms share one set of keys and strike together, from 45 degrees above straight forward
    // to 30 below it, reaching the low point at 0.45 with the spine.
    for (const char* arm : {ZombieRig::kUpperArmL, ZombieRig::kUpperArmR})
        state.tracks.push_back(
            Track(arm, {{0.0f, {-135, 0, 0}}, {0.45f, {-60, 0, 0}}, {1.0f, {-135, 0, 0}}}));
    for (const char* arm : {ZombieRig::kLowerArmL, ZombieRig::kLowerArmR})
        state.tracks.push_back(
            Track(arm, {{0.0f, {-30, 0, 0}}, {0.45f, {-5, 0, 0}}, {1.0f, {-30, 0, 0}}}));
    StraightLegs(state);
    return state;
}

AnimatorState AttackV2() {
    AnimatorState state{"AttackV2", 0.7f, true, {}};
    state.tracks.push_back(Track(
        ZombieRig::kSpine, {{0.0f, {18, -15, 0}}, {0.5f, {18, 15, 0}}, {1.0f, {18, -15, 0}}}));
    state.tracks.push_back(Track(ZombieRig::kHead, {{0.0f, {-10, 0, 0}}}));
    state.tracks.push_back(
        Track(ZombieRig::kUpperArmL,
              {{0.0f, {-140, 0, -10}}, {0.5f, {-55, 0, -4}}, {1.0f, {-140, 0, -10}}}));
    state.tracks.push_back(Track(
        ZombieRig::kUpperArmR, {{0.0f, {-55, 0, 4}}, {0.5f, {-140, 0, 10}}, {1.0f, {-55, 0, 4}}}));
    state.tracks.push_back(Track(ZombieRig::kLowerArmL, {{0.0f, {-25, 0, 0}}}));
    state.tracks.push_back(Track(ZombieRig::kLowerArmR, {{0.0f, {-25, 0, 0}}}));
    StraightLegs(state);
    return state;
}

AnimatorState JumpToCar() {
    AnimatorState state{"JumpToCar", 1.0f, false, {}};
    state.tracks.push_back(Track(ZombieRig::kSpine, {{0.0f, {10, 0, 0}}, {1.0f, {28, 0, 0}}}));
    state.tracks.push_back(Track(ZombieRig::kHead, {{0.0f, {0, 0, 0}}, {1.0f, {-15, 0, 0}}}));
    for (const char* arm : {ZombieRig::kUpperArmL, ZombieRig::kUpperArmR})
        state.tracks.push_back(Track(arm, {{0.0f, {-150, 0, 0}}, {1.0f, {-100, 0, 0}}}));
    for (const char* leg : {ZombieRig::kUpperLegL, ZombieRig::kUpperLegR})
        state.tracks.push_back(Track(leg, {{0.0f, {-20, 0, 0}}, {1.0f, {-70, 0, 0}}}));
    // Thigh and knee pitches nearly cancel, -20 with 20 at the start and -70 with 80 at the end,
    // so the shins keep almost the same direction while the legs fold.
    for (const char* leg : {ZombieRig::kLowerLegL, ZombieRig::kLowerLegR})
        state.tracks.push_back(Track(leg, {{0.0f, {20, 0, 0}}, {1.0f, {80, 0, 0}}}));
    return state;
}

AnimatorTransition ByTrigger(const char* to, const char* trigger) {
    return AnimatorTransition{"", to, trigger, 1.0f, 0.2f};
}

}  // namespace

AnimatorController ZombieRig::Motions() {
    AnimatorController controller;
    controller.states = {Idle(), Walk(), AttackV1(), AttackV2(), JumpToCar()};
    controller.transitions = {
        ByTrigger("Idle", "\u0130sIdle"),
        ByTrigger("Walk", "isWalk"),
        ByTrigger("AttackV1", "isAttackV1"),
        ByTrigger("AttackV2", "isAttackV2"),
        ByTrigger("JumpToCar", "isJumpToCar"),
        // Once on the wreck, the zombie starts clawing at it.
        AnimatorTransition{"JumpToCar", "AttackV1", "", 1.0f, 0.25f},
    };
    controller.defaultState = "Idle";
    controller.readInPlay = {ZombieRig::kBulletTarget};
    return controller;
}

}  // namespace zr
