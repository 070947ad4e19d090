/*
 * Moves the rig once per frame, after the updates. LateUpdate first ages the shake and checks
 * whether nitro has just begun, then Follow places the rig with the current shake offset and
 * KickFov adjusts the lens. Bus events only start a shake; its effect shows at the next Follow.
 */
#include "world/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "car/CarNitroController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "shell/PlayerSettings.h"
#include "tools/BusSystem.h"

namespace zr {

void CameraRig::OnEnable() {
    BusSystem::OnHitBrake.Subscribe(this, &CameraRig::HitBrake);
    BusSystem::OnCarDead.Subscribe(this, &CameraRig::CarDead);
}

void CameraRig::OnDisable() {
    BusSystem::OnHitBrake.Unsubscribe(this, &CameraRig::HitBrake);
    BusSystem::OnCarDead.Unsubscribe(this, &CameraRig::CarDead);
}

void CameraRig::HitBrake(float /*duration*/, float weight) {
    // With the default hitShake of 0.12, the cap of 3 limits a hit to 0.36, below the default
    // wreck shake of 0.55. A weight of 0 starts nothing.
    Shake(hitShake * std::clamp(weight, 0.0f, 3.0f));
}

void CameraRig::CarDead(CarDeadTypes /*type*/) {
    Shake(wreckShake);
}

void CameraRig::Shake(float amplitude) {
    // Written as a negated test so that NaN is turned away as well.
    if (!(amplitude > 0.0f)) return;
    // A weak hit during a strong shake must not cut it short.
    const float running = shakeLeft_ > 0.0f ? shakeAmplitude_ * shakeLeft_ / shakeSeconds : 0.0f;
    // A wreck shake of 0.55 with 0.1 of its 0.3 seconds left counts as about 0.18, so a nitro
    // shake of 0.22 replaces it, while a hit of 0.12 is dropped.
    if (amplitude < running) return;
    shakeAmplitude_ = amplitude;
    shakeLeft_ = shakeSeconds;
}

glm::vec3 CameraRig::ShakeOffset() const {
    if (shakeLeft_ <= 0.0f || shakeSeconds <= 0.0f || !PlayerSettings::Current().screenShake) {
        return glm::vec3(0.0f);
    }
    const float fade = shakeLeft_ / shakeSeconds;
    // The squared fade dies away quickly: with half the time left, a quarter of the size remains.
    const float size = shakeAmplitude_ * shakeScale * fade * fade;
    // Two unrelated wobbles: it jolts, it does not sway.
    const float t = shakeClock_;
    return {size * std::sin(t * 71.0f), size * 0.7f * std::sin(t * 53.0f + 1.3f), 0.0f};
}

void CameraRig::LateUpdate() {
    const float dt = GetWorld().time.deltaTime;
    shakeClock_ += dt;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    const CarNitroController* boost = nitro.Get();
    const bool isNitro = boost && boost->isUsingNitro;
    // Fires only on the frame nitro begins; without wasNitro_ the shake would restart every frame
    // while it runs.
    if (isNitro && !wasNitro_) Shake(nitroShake);
    wasNitro_ = isNitro;
    Follow(dt);
    KickFov(dt);
}

void CameraRig::Follow(float dt) {
    const Transform* root = car.Get();
    if (!root) return;
    const Transform* side = swerve.Get();
    const float goal = (side ? side->LocalPosition().x : 0.0f) * lateralFollow;
    // The first placement jumps to the goal, so the rig does not glide in from the centre.
    // Clearing the velocity keeps old motion out of the next SmoothDamp.
    if (!placed_ || lateralDamping <= 0.0f || dt <= 0.0f) {
        lateral_ = goal;
        lateralVelocity_ = 0.0f;
        placed_ = true;
    } else {
        lateral_ = SmoothDamp(lateral_, goal, lateralVelocity_, lateralDamping, kInfinity, dt);
    }
    const Transform* body = model.Get();
    const float forward = body ? body->LocalPosition().z : 0.0f;
    const glm::vec3 shake = ShakeOffset();
    // The shake is added after the damping, so it is neither smoothed nor carried into lateral_.
    // The sum is in the car's own axes and is turned by the root's rotation below.
    const glm::vec3 local{lateral_ + shake.x, shake.y, forward};
    GetTransform().SetPositionAndRotation(root->Position() + root->Rotation() * local,
                                          root->Rotation());
}

void CameraRig::KickFov(float dt) {
    const CarNitroController* boost = nitro.Get();
    const float goal = boost && boost->isUsingNitro ? nitroFovKick : 0.0f;
    // The defaults give 9 / 0.25 = 36 degrees per second, or 0.6 degrees in a frame of 1/60
    // second.
    const float rate = fovKickSeconds > 0.0f ? std::abs(nitroFovKick) / fovKickSeconds : kInfinity;
    fovKick_ = MoveTowards(fovKick_, goal, rate * dt);
    // Added on top of whatever sets the lens, and taken off again before the next kick.
    if (VirtualCamera* camera = drivingCamera.Get()) {
        // Adds only the change since the last frame: a kick going from 0.6 to 1.2 adds 0.6.
        // Without a camera appliedKick_ stays put, so the difference is made up once there is one.
        camera->fieldOfView += fovKick_ - appliedKick_;
        appliedKick_ = fovKick_;
    }
}

}  // namespace zr
