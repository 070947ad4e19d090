/*
 * Runs the chase from physics trigger notifications instead of a per-frame update. OnTriggerStay
 * filters by state and layer, drops repeats within a physics step, then searches, turns and walks.
 * The search has to come first, because the turn and the walk both read the target it sets.
 * canFollow is the switch for all this, set by the session events and open to other classes.
 */
#include "world/ZombieFollowController.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/VectorMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "shell/SA.h"
#include "tools/DistanceComparer.h"
#include "tools/ExtensionsMethods.h"
#include "world/ZombieAnimationController.h"
#include "world/ZombieSettings.h"

namespace zr {

// Paired with OnDisable, so a disabled zombie hears no session events and canFollow keeps its last
// value meanwhile.
void ZombieFollowController::OnEnable() {
    SA::onStart.Subscribe(this, &ZombieFollowController::ActivateCanFollow);
    SA::onEnd.Subscribe(this, &ZombieFollowController::DeActivateCanFollow);
}

void ZombieFollowController::OnDisable() {
    SA::onStart.Unsubscribe(this, &ZombieFollowController::ActivateCanFollow);
    SA::onEnd.Unsubscribe(this, &ZombieFollowController::DeActivateCanFollow);
}

void ZombieFollowController::Start() {
    // Overrides whatever was set before the first frame, a designer's value included.
    canFollow = false;
    sphereCollider = GetGameObject().GetComponent<SphereCollider>();
    if (SphereCollider* sphere = sphereCollider.Get(); sphere && zombieSettings)
        sphere->SetRadius(zombieSettings->CheckRadiusAmount);
}

void ZombieFollowController::ActivateCanFollow() {
    canFollow = true;
}

void ZombieFollowController::DeActivateCanFollow(bool win) {
    if (win) canFollow = false;
}

void ZombieFollowController::OnTriggerStay(Collider& other) {
    if (!canFollow || !zombieSettings) return;
    if (!ExtensionsMethods::IsInLayerMask(other.GetGameObject().GetLayer(),
                                          zombieSettings->CheckLayers)) {
        return;
    }
    // One notification arrives per overlapping shape; the car may bring several.
    const double now = GetWorld().time.fixedTime;
    // Exact comparison is enough, since the notifications of one step all read the same fixedTime.
    if (now == steppedAt_) return;
    steppedAt_ = now;
    // The shape that sent the notification only opens the gate; the target is chosen afresh from
    // what the query finds.
    FindClosestEnemy();
    const float dt = GetWorld().time.fixedDeltaTime;
    if (target) {
        if (!hasPlayedAnimation) {
            if (auto* animation = zombieAnimationController.Get())
                animation->PlayAnimation(ZombieAnimations::Walk);
            hasPlayedAnimation = true;
        }
        LookAtEnemy(dt);
        MoveTowardsTarget(dt);
    } else if (!hasPlayedAnimation) {
        if (auto* animation = zombieAnimationController.Get())
            animation->PlayAnimation(ZombieAnimations::Idle);
        hasPlayedAnimation = true;
    }
}

void ZombieFollowController::FindClosestEnemy() {
    // Cleared first, so that an empty search leaves no old target to walk to.
    target.Reset();
    if (!zombieSettings) return;
    // One query at a time on the main thread: the horde shares one kept buffer.
    static std::vector<Collider*> hits;
    PhysicsWorld::Of(GetWorld())
        .OverlapSphere(GetTransform().Position(), zombieSettings->CheckRadiusAmount,
                       zombieSettings->CheckLayers, hits);
    if (hits.empty()) return;
    std::sort(hits.begin(), hits.end(), DistanceComparer(&GetTransform()));
    target = &hits.front()->GetGameObject();
}

void ZombieFollowController::LookAtEnemy(float dt) {
    const GameObject* enemy = target.Get();
    if (!enemy || !zombieSettings) return;
    Transform& self = GetTransform();
    const glm::quat look = LookRotation(enemy->GetTransform().Position() - self.Position());
    // The arguments are w, x, y, z: with x and z zeroed, a target above or below does not tilt the
    // zombie.
    const glm::quat yaw(look.w, 0.0f, look.y, 0.0f);
    // With Damping 5 and a step of 0.02 seconds, each step covers a tenth of the remaining turn,
    // so the zombie turns more slowly as it lines up.
    self.SetRotation(Slerp(self.Rotation(), yaw, zombieSettings->Damping * dt));
}

void ZombieFollowController::MoveTowardsTarget(float dt) {
    const GameObject* enemy = target.Get();
    if (!enemy) return;
    Transform& self = GetTransform();
    glm::vec3 d = enemy->GetTransform().Position() - self.Position();
    // Dropped before the length is taken, so a height difference does not slow the walk.
    d.y = 0.0f;
    const float length = glm::length(d);
    // On top of the target there is no direction, and dividing by a length near zero would give
    // garbage; the zero vector keeps the zombie in place.
    d = length > 0.00001f ? d / length : glm::vec3(0.0f);
    self.SetPosition(self.Position() + d * moveSpeed * dt);
}

}  // namespace zr
