#pragma once
// CarNitroController: the car's nitro meter. Kills and broken obstacles fill it (OnCollectNitro);
// once it holds maxNitroAmount, a double tap while driving starts nitro: the target speed goes
// to NitroSpeed with BoostAccelerationRate, flame and wind play, the meter empties, and after
// the saved nitro duration everything returns to cruise. While nitro runs (`isUsingNitro`) the
// hit brake is ignored and collections are lost.
//
// Bus while enabled: OnCollectNitro → CollectNitro, SA::onStart → SetCurrentParticle.
// Raises OnSetCarMaxSpeed, OnSetNitroFill, OnActivateCollectFeedback,
// OnActivateControlBoostTutorial, OnDeActivateBoostTutorial.

#include <array>
#include <memory>
#include <vector>

#include "car/CarSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class ParticleEffect;

class CarNitroController : public Component {
  public:
    // Designer-set (not owned).
    std::shared_ptr<CarSettings> carSettings;
    Ref<ParticleEffect> speedWindParticle;  // wind streaks during nitro
    // One flame per boost look: entry k serves saved boost counter k − 1 (0: no boost part).
    std::vector<Ref<ParticleEffect>> nitroParticles;

    bool isUsingNitro = false;                 // nitro is running; read by the brake
    Ref<ParticleEffect> currentNitroParticle;  // the flame of this play session
    RoutineHandle nitroDeactiveRoutine;        // the pending nitro end, if any
    float currentNitroAmount = 0.0f;           // the meter; not capped
    float maxNitroAmount = 10.0f;              // meter at which nitro can start
    float lastClickTime = 0.0f;                // game seconds of the last press while driving
    float doubleClickTimeThreshold = 0.3f;     // longest gap of a double tap, seconds
    std::array<bool, 4> canFeedback{true, false, false, false};  // open feedback tiers

    // Adds amount × (1 + saved combo bonus) unless nitro runs; raises feedback and fill.
    void CollectNitro(float amount);
    // Starts nitro (does not check the meter).
    void ActivateNitro();
    // Routine: waits the saved nitro duration, then ends nitro.
    Routine NitroDeActiveDelay();
    // Picks the flame for the saved boost counter and stops it.
    void SetCurrentParticle();
    // Raises the praise feedback of the meter's band (2, 4, 6, 8) once per opening.
    void ControlButtockFeedbacks();

    void OnEnable() override;
    void OnDisable() override;
    // Double-tap detection on the primary pointer.
    void Update() override;
};

}  // namespace zr
