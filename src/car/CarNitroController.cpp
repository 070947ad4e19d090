/*
 * Runs the nitro cycle of the car. Collected amounts raise currentNitroAmount, a double press with
 * a full meter calls ActivateNitro, and the routine started there ends the boost and restores
 * cruise speed. Speed, meter and tutorial changes go out through BusSystem, while isUsingNitro
 * blocks collecting between start and end. SetCurrentParticle has to run before a boost for a
 * flame to show.
 */
#include "car/CarNitroController.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"

namespace zr {

void CarNitroController::OnEnable() {
    BusSystem::OnCollectNitro.Subscribe(this, &CarNitroController::CollectNitro);
    SA::onStart.Subscribe(this, &CarNitroController::SetCurrentParticle);
}

void CarNitroController::OnDisable() {
    BusSystem::OnCollectNitro.Unsubscribe(this, &CarNitroController::CollectNitro);
    SA::onStart.Unsubscribe(this, &CarNitroController::SetCurrentParticle);
}

void CarNitroController::Update() {
    if (!carSettings) return;
    const MoveForwardSettings& move = carSettings->MoveForwardSettings;
    if (!move.MoveForwardActive || !move.CanMoveForward) return;
    if (!GetWorld().GetInput().pointer.pressed) return;
    const auto now = static_cast<float>(GetWorld().time.time);
    // The meter is tested with >= because it may overshoot: 9 plus 3 gives 12, which still starts
    // nitro.
    if (now - lastClickTime <= doubleClickTimeThreshold && currentNitroAmount >= maxNitroAmount)
        ActivateNitro();
    lastClickTime = now;
}

void CarNitroController::ActivateNitro() {
    if (!carSettings) {
        LogError("CarNitroController on {}: no car settings; nitro cannot start",
                 SA::GetHierachyPath(GetGameObject()));
        return;
    }
    isUsingNitro = true;
    if (ParticleEffect* wind = speedWindParticle.Get()) wind->Play();
    const MoveForwardSettings& move = carSettings->MoveForwardSettings;
    BusSystem::CallSetCarMaxSpeed(move.NitroSpeed, move.BoostAccelerationRate);
    currentNitroAmount = 0.0f;
    BusSystem::CallSetNitroFill(0.0f, maxNitroAmount, SA::GetCarNitroDuration());
    // A restart during a boost drops the old pending end, so that it cannot cut the new boost
    // short.
    if (nitroDeactiveRoutine) StopRoutine(nitroDeactiveRoutine);
    if (ParticleEffect* flame = currentNitroParticle.Get()) flame->Play();
    nitroDeactiveRoutine = StartRoutine(NitroDeActiveDelay());
    BusSystem::CallDeActivateBoostTutorial();
}

Routine CarNitroController::NitroDeActiveDelay() {
    co_await WaitSeconds(SA::GetCarNitroDuration());
    isUsingNitro = false;
    if (ParticleEffect* wind = speedWindParticle.Get()) wind->Stop();
    if (ParticleEffect* flame = currentNitroParticle.Get()) flame->Stop();
    // Clearing the handle marks that no end is pending, so the next activation has nothing to
    // stop.
    nitroDeactiveRoutine = {};
    if (!carSettings) co_return;
    const MoveForwardSettings& move = carSettings->MoveForwardSettings;
    BusSystem::CallSetCarMaxSpeed(move.NormalMoveSpeed, move.AccelerationRate);
}

void CarNitroController::CollectNitro(float amount) {
    if (isUsingNitro) return;
    // With a combo bonus of 0.5, an amount of 2 adds 0.5 * 2 + 2 = 3.
    currentNitroAmount += SA::GetZombieCombo() * amount + amount;
    ControlButtockFeedbacks();
    if (currentNitroAmount >= maxNitroAmount) BusSystem::CallActivateControlBoostTutorial();
    BusSystem::CallSetNitroFill(currentNitroAmount, maxNitroAmount, 0.35f);
}

void CarNitroController::ControlButtockFeedbacks() {
    const float m = currentNitroAmount;
    if (m < 2.0f || m >= 10.0f) return;
    const int tier = m < 4.0f ? 0 : m < 6.0f ? 1 : m < 8.0f ? 2 : 3;
    if (!canFeedback[tier]) return;
    // Raising a band closes it and opens the other three. A meter going 2.5, 3.5, 5 raises tier 0
    // once, then tier 1.
    for (int i = 0; i < static_cast<int>(canFeedback.size()); ++i)
        canFeedback[i] = i != tier;
    BusSystem::CallActivateCollectFeedback(static_cast<FeedbackTypes>(tier), false);
}

void CarNitroController::SetCurrentParticle() {
    // Counter -1 picks entry 0; with four flames, counter 3 gives index 4 and takes the fallback
    // below.
    const int index = SA::GetCarBoostIndex() + 1;
    if (index < 0 || index >= static_cast<int>(nitroParticles.size())) {
        // A save from a newer part list, or a car built without flames: nitro still works.
        LogWarning("CarNitroController on {}: no nitro flame for boost counter {} ({} flames)",
                   SA::GetHierachyPath(GetGameObject()), index - 1, nitroParticles.size());
        currentNitroParticle = {};
        return;
    }
    currentNitroParticle = nitroParticles[index];
    if (ParticleEffect* flame = currentNitroParticle.Get()) flame->Stop();
}

}  // namespace zr
