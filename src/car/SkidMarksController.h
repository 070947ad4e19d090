#pragma once
// SkidMarksController: one skid-mark emitter of the car (placed where marks are drawn, e.g. at
// a rear tyre). While the car drifts and drives, the TrailRenderer on the same object draws in
// skidMarkMaterial's colour and the ParticleEffect there puffs smoke; when the drift ends the
// marks stop growing, fade to transparent over two seconds and are then wiped. A new drift
// during the fade restores the whole trail's colour and continues the same ribbon.

#include <memory>

#include "car/CarSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace zr {

class CarMovementController;
class ParticleEffect;
class TrailRenderer;
struct Material;

class SkidMarksController : public Component {
  public:
    // Designer-set (not owned).
    std::shared_ptr<CarSettings> carSettings;          // for CanMoveForward
    Ref<CarMovementController> carMovementController;  // for isDrifting
    std::shared_ptr<const Material> skidMarkMaterial;  // its colour is full strength
    bool hasTrail = false;                             // this emitter draws a trail
    bool hasParticle = false;                          // this emitter puffs smoke

    float fadeOutSpeed = 0.0f;    // fade progress: 0 full colour, 1 (and above) transparent
    Ref<TrailRenderer> skidMark;  // on the own object, found in Awake when hasTrail
    Ref<ParticleEffect> smoke;    // on the own object, found in Awake when hasParticle

    // Finds the trail (taking the material, emitting off) and the smoke.
    void Awake() override;
    // Shows / hides the trail (nothing without one).
    void OnEnable() override;
    void OnDisable() override;
    // The skid step on the physics step's time.
    void FixedUpdate() override;

  private:
    void StopMarks();
    Color FullColor() const;
};

}  // namespace zr
