#pragma once
// HitPause: a few milliseconds of near-still game time on big hits, so they land: a ram whose
// brake weight (OnHitBrake) reaches `bigHitWeight` and every wreck (OnCarDead). The game's time
// scale drops to `pauseTimeScale` for `pauseSeconds` of real time and comes back to what it was,
// unless something else changed it meanwhile (a pause menu keeps its own value). Rams right
// after a pause do not pause again, so a heap of heavy zombies does not stutter.

#include "platform/core/Component.h"
#include "tools/CarDeadTypes.h"

namespace zr {

class HitPause : public Component {
  public:
    float bigHitWeight = 1.15f;  // brake weight from which a ram counts as big
    float pauseSeconds = 0.05f;  // real seconds of the pause on a big ram
    float wreckSeconds = 0.09f;  // real seconds of the pause on a wreck
    float pauseTimeScale = 0.05f;
    float cooldownSeconds = 0.4f;  // real seconds after a pause in which rams do not pause again

    // Holds the game nearly still for `seconds` of real time (a longer pause wins).
    void Pause(float seconds);
    bool IsPausing() const { return left_ > 0.0f; }

    void OnEnable() override;   // joins OnHitBrake and OnCarDead
    void OnDisable() override;  // leaves both and gives the time scale back
    void Update() override;

  private:
    void HitBrake(float duration, float weight);
    void CarDead(CarDeadTypes type);
    void Resume();

    float left_ = 0.0f;
    float cooldown_ = 0.0f;
    float before_ = 1.0f;
};

}  // namespace zr
