/*
 * Chooses on each physics step between drawing marks and fading them, from the settings'
 * CanMoveForward and the movement controller's isDrifting; if either object is missing, that
 * counts as no drift. Awake looks up the trail and the smoke once, and the later calls work
 * through those references. fadeOutSpeed carries the fade from step to step: a drifting step puts
 * it back to 0, and a step with an idle trail adds to it.
 */
#include "car/SkidMarksController.h"

#include "car/CarMovementController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/TrailRenderer.h"
#include "platform/render/Material.h"
#include "shell/SA.h"

namespace zr {

void SkidMarksController::Awake() {
    if (hasTrail) {
        skidMark = GetGameObject().GetComponent<TrailRenderer>();
        if (TrailRenderer* trail = skidMark.Get()) {
            trail->SetColor(FullColor());
            // Without a material the trail keeps its own blend setting and is drawn in black.
            if (skidMarkMaterial) trail->additive = skidMarkMaterial->blend == BlendMode::Additive;
            trail->SetEmitting(false);
        } else {
            LogWarning("SkidMarksController on {}: no TrailRenderer on the object; no marks",
                       SA::GetHierachyPath(GetGameObject()));
        }
    }
    if (hasParticle) {
        smoke = GetGameObject().GetComponent<ParticleEffect>();
        if (!smoke) {
            LogWarning("SkidMarksController on {}: no ParticleEffect on the object; no smoke",
                       SA::GetHierachyPath(GetGameObject()));
        }
    }
}

void SkidMarksController::OnEnable() {
    if (TrailRenderer* trail = skidMark.Get()) trail->SetEnabled(true);
}

void SkidMarksController::OnDisable() {
    if (TrailRenderer* trail = skidMark.Get()) trail->SetEnabled(false);
}

void SkidMarksController::FixedUpdate() {
    const bool driving = carSettings && carSettings->MoveForwardSettings.CanMoveForward;
    const CarMovementController* movement = carMovementController.Get();
    TrailRenderer* trail = hasTrail ? skidMark.Get() : nullptr;
    if (driving && movement && movement->isDrifting) {
        if (trail) {
            fadeOutSpeed = 0.0f;
            trail->SetColor(FullColor());
            trail->SetEmitting(true);
        }
        if (ParticleEffect* puff = hasParticle ? smoke.Get() : nullptr) puff->Play();
    } else {
        // Emission is switched off before the check below, so the fade begins in the same step
        // that ends the drift.
        StopMarks();
    }

    if (!trail || trail->IsEmitting()) return;
    // Half the step time: a step of 0.02 s adds 0.01, so after one second the fraction is 0.5 and
    // an alpha of 0.8 has dropped to 0.4.
    fadeOutSpeed += GetWorld().time.fixedDeltaTime * 0.5f;
    const float fraction = Clamp01(fadeOutSpeed);
    const Color full = FullColor();
    trail->SetColor(Color(full.r - full.r * fraction, full.g - full.g * fraction,
                          full.b - full.b * fraction, full.a - full.a * fraction));
    // The colour is fully transparent by now, so the wipe is not seen. Without it the next drift,
    // which restores the whole trail's colour, would bring the old marks back.
    if (fadeOutSpeed > 1.0f) trail->Clear();
}

void SkidMarksController::StopMarks() {
    if (TrailRenderer* trail = hasTrail ? skidMark.Get() : nullptr) trail->SetEmitting(false);
    if (ParticleEffect* puff = hasParticle ? smoke.Get() : nullptr) puff->Stop();
}

Color SkidMarksController::FullColor() const {
    return skidMarkMaterial ? skidMarkMaterial->color : Color::Black();
}

}  // namespace zr
