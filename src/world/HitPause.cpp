/*
 * Hits lower the time scale through Pause, Update counts the pause down, and Resume restores the
 * saved scale and starts the cooldown. A positive left_ marks a pause in progress, and before_ has
 * meaning only then.
 */
#include "world/HitPause.h"

#include <algorithm>

#include "platform/core/World.h"
#include "tools/BusSystem.h"

namespace zr {

void HitPause::OnEnable() {
    BusSystem::OnHitBrake.Subscribe(this, &HitPause::HitBrake);
    BusSystem::OnCarDead.Subscribe(this, &HitPause::CarDead);
}

void HitPause::OnDisable() {
    BusSystem::OnHitBrake.Unsubscribe(this, &HitPause::HitBrake);
    BusSystem::OnCarDead.Unsubscribe(this, &HitPause::CarDead);
    // Update no longer runs once disabled, so a running pause would otherwise leave the game
    // slowed.
    if (IsPausing()) Resume();
}

void HitPause::HitBrake(float /*duration*/, float weight) {
    if (weight >= bigHitWeight && cooldown_ <= 0.0f) Pause(pauseSeconds);
}

void HitPause::CarDead(CarDeadTypes /*type*/) {
    Pause(wreckSeconds);
}

void HitPause::Pause(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0.0f)) return;
    float& scale = GetWorld().time.timeScale;
    // A hit during a pause only extends it; saving the scale again would record the slowed value.
    if (left_ <= 0.0f) {
        // An already still game (paused by the player) stays as it is.
        if (scale <= pauseTimeScale) return;
        before_ = scale;
        scale = pauseTimeScale;
    }
    left_ = std::max(left_, seconds);
}

void HitPause::Update() {
    // Scaled time would stretch a 0.05 s pause to a full second at scale 0.05.
    const float dt = GetWorld().time.unscaledDeltaTime;
    if (left_ <= 0.0f) {
        cooldown_ = std::max(0.0f, cooldown_ - dt);
        return;
    }
    left_ -= dt;
    if (left_ <= 0.0f) Resume();
}

void HitPause::Resume() {
    left_ = 0.0f;
    cooldown_ = cooldownSeconds;
    float& scale = GetWorld().time.timeScale;
    if (scale == pauseTimeScale) scale = before_;
}

}  // namespace zr
