#pragma once
// CameraRig: the point the driving camera follows and aims from. It rides on the car's place on
// the path, takes the car model's forward offset in full (the coast through the finish) and only
// `lateralFollow` of its sideways offset, so on a swerve the car moves partly across the screen
// and the road ahead stays in view. It adds a short shake on hits (OnHitBrake, by the hit's
// weight), wrecks (OnCarDead) and the start of nitro, scaled by `shakeScale` and switched off by
// the player's screen-shake setting; while nitro runs it widens the driving camera's field of
// view by `nitroFovKick`. Runs in LateUpdate, so create it before the camera brain.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/CarDeadTypes.h"

namespace zr {

class CarNitroController;
class VirtualCamera;

class CameraRig : public Component {
  public:
    // Designer-set.
    Ref<Transform> car;                // the path-following root
    Ref<Transform> swerve;             // the sideways-moving object inside it
    Ref<Transform> model;              // the car model inside that (moves forward at the finish)
    Ref<VirtualCamera> drivingCamera;  // its field of view gets the nitro kick
    Ref<CarNitroController> nitro;     // read for the start and end of nitro
    float lateralFollow = 0.85f;       // share of the swerve offset the camera takes
    float lateralDamping = 0.04f;      // seconds of lag on that share
    float shakeScale = 1.0f;           // multiplies every shake
    float hitShake = 0.12f;            // world units per unit of hit weight
    float wreckShake = 0.55f;          // world units
    float nitroShake = 0.22f;          // world units
    float shakeSeconds = 0.3f;         // how long a shake takes to die away
    float nitroFovKick = 9.0f;         // degrees added while nitro runs
    float fovKickSeconds = 0.25f;      // time to reach or leave the kick

    // Starts a shake of `amplitude` world units (the larger of it and one still running).
    void Shake(float amplitude);
    // The shake's offset this frame (zero when none runs or shaking is off).
    glm::vec3 ShakeOffset() const;
    float CurrentFovKick() const { return fovKick_; }

    void OnEnable() override;  // joins OnHitBrake and OnCarDead
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void HitBrake(float duration, float weight);
    void CarDead(CarDeadTypes type);
    void Follow(float dt);
    void KickFov(float dt);

    float lateral_ = 0.0f;
    float lateralVelocity_ = 0.0f;
    bool placed_ = false;
    float shakeAmplitude_ = 0.0f;
    float shakeLeft_ = 0.0f;
    float shakeClock_ = 0.0f;
    bool wasNitro_ = false;
    float fovKick_ = 0.0f;
    float appliedKick_ = 0.0f;
};

}  // namespace zr
