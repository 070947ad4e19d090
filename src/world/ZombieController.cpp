/*
 * Prepares a zombie for play and carries out its death, fanning out from OnZombieDead to the save
 * data, the event bus, the follow and ragdoll controllers and the visual effects. Start has to
 * come first: InitZombie gathers the bones that the ragdoll later lets loose and picks the blood
 * effect. The isDead flag guards the whole sequence, and two routines and a tween finish the work
 * after OnZombieDead has returned.
 */
#include "world/ZombieController.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "shell/SaveLimits.h"
#include "tools/BusSystem.h"
#include "world/ZombieFollowController.h"
#include "world/ZombieRagDollController.h"
#include "world/ZombieSettings.h"

namespace zr {

namespace {

constexpr const char* kDeadZombieLayer = "DeadZombie";
constexpr float kIncomeTextHeight = 3.0f;  // local y the income text starts from
constexpr float kIncomeTextSeconds = 1.0f;

}  // namespace

void ZombieController::Start() {
    InitZombie();
    if (TweenAnimation* income = incomeAnimation.Get()) {
        income->Pause();
        income->GetGameObject().SetActive(false);
    }
}

void ZombieController::InitZombie() {
    RagDollModeOff();
    // Without settings the index keeps the value it had, 0 by default.
    if (zombieSettings) activeParticleIndex = static_cast<int>(zombieSettings->BloodType);
}

void ZombieController::RagDollModeOff() {
    if (ZombieRagDollController* ragdoll = zombieRagDollController.Get()) {
        // The parts must be gathered first: switching off walks the lists filled here, and with
        // empty lists no bone would change.
        ragdoll->GetRagDollBits();
        ragdoll->RagDollModeOff();
    }
}

void ZombieController::OnZombieDead(DeadTypes deadType) {
    // A bullet already on its way may report a death the car has caused: one corpse pays once.
    if (isDead) return;

    // The kill may come before there is any save data, and the count below needs a record to land
    // on.
    if (!SA::SaveData) SA::SaveData.emplace();
    SA::SaveData->deathZombie = SaveLimits::Add(SA::SaveData->deathZombie, 1);
    SA::Save();

    BusSystem::CallCreateEnemyKillCounterText();
    BusSystem::CallCollectNitro(getNitroAmount);

    isDead = true;
    if (ZombieFollowController* follow = zombieFollowController.Get()) {
        follow->canFollow = false;
        // The dead look for nothing: the wide sight sphere would only slow the tumbling bones'
        // broadphase down.
        if (SphereCollider* sight = follow->sphereCollider.Get()) sight->SetEnabled(false);
    }

    for (const Ref<MeshRenderer>& part : skinnedMeshRenderer) {
        MeshRenderer* renderer = part.Get();
        if (renderer && renderer->GetMaterial()) renderer->SetMaterial(deadZombie);
    }

    if (zombieSettings && zombieSettings->IsDeadDisable) StartRoutine(DisableDeadZombie());

    const int deadLayer = GetWorld().layers.Define(kDeadZombieLayer);
    // A negative number is no usable layer; both objects then keep the one they had.
    if (deadLayer >= 0) {
        if (GameObject* body = zombieObject.Get()) body->SetLayer(deadLayer);
        if (Transform* target = bulletTarget.Get()) target->GetGameObject().SetLayer(deadLayer);
    }

    if (GameObject* shadow = fakeShadow.Get()) shadow->SetActive(false);

    if (ZombieRagDollController* ragdoll = zombieRagDollController.Get()) ragdoll->RagDollModeOn();

    // With 3 effects, indices 0 to 2 play and 3 is logged instead; the rest of the death goes on
    // either way.
    if (activeParticleIndex >= 0 && activeParticleIndex < static_cast<int>(deadParticle.size())) {
        if (ParticleEffect* blood =
                deadParticle[static_cast<std::size_t>(activeParticleIndex)].Get())
            blood->Play();
    } else {
        LogError("Zombie \"{}\": no death effect for blood type {} ({} effects)",
                 GetGameObject().GetName(), activeParticleIndex, deadParticle.size());
    }
    if (ParticleEffect* feedback = deathFeedback.Get()) feedback->Play();
    StainTheRoad();

    // Read once, so that the sum paid and the sum shown in the text are the same.
    const int income = SA::GetIncomeAmount();
    BusSystem::CallAddMoneys(income);

    if (TweenAnimation* animation = incomeAnimation.Get()) {
        GameObject& incomeObject = animation->GetGameObject();
        incomeObject.SetActive(true);
        if (Text* text = incomeText.Get()) text->SetText("+" + std::to_string(income));
        Transform& place = incomeObject.GetTransform();
        glm::vec3 local = place.LocalPosition();
        // Only the height is reset; x and z stay where they were.
        local.y = kIncomeTextHeight;
        place.SetLocalPosition(local);
        animation->Restart();
        StartRoutine(DisableIncomeText());
    }

    if (deadType == DeadTypes::Car) {
        // Heavier kinds brake deeper and longer; the baseline (1) is the plain hit brake.
        const float weight = zombieSettings && zombieSettings->HitBrakeMultiplier > 0.0f
                                 ? zombieSettings->HitBrakeMultiplier
                                 : 1.0f;
        // The weight scales the duration and is also passed on its own: a base duration of 0.2
        // with a multiplier of 1.5 sends 0.3 and 1.5. A multiplier of 0 or less counts as 1.
        BusSystem::CallHitBrake(SA::GetHitBrakeDuration() * weight, weight);
    }
    BusSystem::CallGetCombo();
}

void ZombieController::StainTheRoad() {
    MeshRenderer* stain = bloodDecal.Get();
    if (!stain || !stain->GetMaterial()) return;
    GameObject& object = stain->GetGameObject();
    object.SetActive(true);
    // The tween outlives this call, so its callbacks hold a Ref and check it before each access to
    // the renderer.
    Ref<MeshRenderer> held = *stain;
    // InQuad makes the fade start slowly: from alpha 1 over the default 2.8 seconds, the stain
    // still has 0.75 after 1.4 seconds.
    Tweens::Of(GetWorld())
        .To(
            object, [held] { return held ? held->GetMaterial()->color.a : 0.0f; },
            [held](float a) {
                if (held) held->GetMaterial()->color.a = a;
            },
            0.0f, bloodDecalSeconds)
        .SetEase(Ease::InQuad);
}

Routine ZombieController::DisableDeadZombie() {
    co_await WaitSeconds(zombieSettings ? zombieSettings->DisableDeadZombieDelay : 0.0f);
    GetGameObject().SetActive(false);
}

Routine ZombieController::DisableIncomeText() {
    co_await WaitSeconds(kIncomeTextSeconds);
    // Looked up again after the wait, because the text may have gone in the meantime.
    if (TweenAnimation* animation = incomeAnimation.Get())
        animation->GetGameObject().SetActive(false);
}

}  // namespace zr
