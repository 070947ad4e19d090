/*
 * Turns the pointer into a sideways offset and applies it to this object's local x. Update first
 * refreshes localChange from the corner buttons or from the drag handlers, then lets ApplySwerve
 * use it if the settings allow steering. The input is refreshed even while steering is switched
 * off, so GetChange does not depend on those switches.
 */
#include "car/CarSwerveController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"
#include "shell/PlayerSettings.h"
#include "tools/BusSystem.h"

namespace zr {

void CarSwerveController::OnEnable() {
    BusSystem::OnResetCarSwerve.Subscribe(this, &CarSwerveController::ResetSwerve);
}

void CarSwerveController::OnDisable() {
    BusSystem::OnResetCarSwerve.Unsubscribe(this, &CarSwerveController::ResetSwerve);
}

void CarSwerveController::Update() {
    const PointerFrame& pointer = GetWorld().GetInput().pointer;
    const SteeringMode mode = PlayerSettings::Current().steeringMode;
    if (mode == SteeringMode::CornerButtons) {
        localChange = glm::vec3(CornerButtonChange(pointer), 0.0f, 0.0f);
    } else {
        // One-thumb mode: a touch that begins in the upper half does not steer at all.
        if (pointer.pressed) {
            // Decided at the press and kept for the whole touch, so a drag may cross the middle
            // later. Pointer y grows downwards: on a screen 2000 high, a press at 1200 steers and
            // one at 800 does not.
            steering_ = mode != SteeringMode::LowerHalf ||
                        pointer.position.y >= UISystem::Of(GetWorld()).screen.height * 0.5f;
            HandleTouchBegan();
        }
        if ((pointer.held || pointer.pressed) && steering_) HandleTouchMoved();
        // Comes last so that a release frame ends with zero input, whatever the drag produced
        // before it.
        if (pointer.released) HandleTouchEnded();
    }
    if (!carSettings) return;
    const SwerveSettings& swerve = carSettings->SwerveSettings;
    if (swerve.SwerveActive && swerve.CanSwerve) ApplySwerve(GetTransform());
}

float CarSwerveController::PointerX() const {
    return GetWorld().GetInput().pointer.position.x;
}

void CarSwerveController::HandleTouchBegan() {
    startPosX = PointerX();
    localChange = glm::vec3(0.0f);
}

void CarSwerveController::HandleTouchMoved() {
    const float x = PointerX();
    const float dx = x - startPosX;
    if (std::abs(dx) < 0.000001f) {
        localChange = glm::vec3(0.0f);
        return;
    }
    // Moving the reference makes the next dx cover new motion alone. Going from 100 to 112 pixels
    // at a gain of 0.01 gives 0.12; no frame time is needed, since the motion is already per
    // frame.
    startPosX = x;
    const float gain = carSettings ? carSettings->SwerveSettings.SwerveSpeed *
                                         PlayerSettings::Current().steeringSensitivity
                                   : 0.0f;
    localChange = glm::vec3(dx * gain, 0.0f, 0.0f);
}

float CarSwerveController::CornerButtonChange(const PointerFrame& pointer) const {
    if (!carSettings || !pointer.held) return 0.0f;
    const Screen& screen = UISystem::Of(GetWorld()).screen;
    if (pointer.position.y < screen.height * (1.0f - kCornerButtonHeight)) return 0.0f;
    float direction = 0.0f;
    if (pointer.position.x < screen.width * kCornerButtonWidth) direction = -1.0f;
    if (pointer.position.x > screen.width * (1.0f - kCornerButtonWidth)) direction = 1.0f;
    // The road is twice SwerveAmount wide. With an amount of 2 and sensitivity 1, 4 / 0.9 is about
    // 4.44 units per second, or 0.089 in a 0.02 s frame.
    const float crossing = 2.0f * std::max(0.0f, carSettings->SwerveSettings.SwerveAmount);
    return direction * crossing / kCornerButtonCrossSeconds *
           PlayerSettings::Current().steeringSensitivity * GetWorld().time.deltaTime;
}

void CarSwerveController::HandleTouchEnded() {
    localChange = glm::vec3(0.0f);
}

void CarSwerveController::ApplySwerve(Transform& target) {
    if (!carSettings) return;
    const SwerveSettings& swerve = carSettings->SwerveSettings;
    const glm::vec3 p = target.LocalPosition();
    // std::clamp needs lo <= hi; a negative amount from bad data pins the car to the centre.
    const float amount = std::max(0.0f, swerve.SwerveAmount);
    // The limit applies before smoothing: 1.9 plus 0.3 with an amount of 2 aims at 2, not 2.2.
    float x = std::clamp(p.x + localChange.x, -amount, amount);
    if (swerve.IsSmoothActive) {
        x = SmoothDamp(p.x, x, velocity, swerve.SmoothTime, kInfinity, GetWorld().time.deltaTime);
    }
    target.SetLocalPosition({x, p.y + localChange.y, p.z + localChange.z});
}

void CarSwerveController::ResetSwerve(float duration) {
    Tweens::Of(GetWorld()).LocalMoveX(GetTransform(), 0.0f, duration);
}

}  // namespace zr
