/*
 * Turns speed requests and steering into the car's motion along its path. Requests arrive over the
 * bus and set a target speed; Update moves the current speed toward it, hands the result to the
 * path follower and, when motion is allowed, advances the follower, yaws the model, leans the body
 * and turns the wheels. Braking and its end go out through the same bus call as other speed
 * requests. When steering pauses, tweens bring the body and front wheels straight again. Without
 * settings the car does not drive.
 */
#include "car/CarMovementController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "car/CarNitroController.h"
#include "car/CarSwerveController.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/tween/Tweens.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"
#include "tools/ExtensionsMethods.h"

namespace zr {

// Sections: wiring and frame step; speed; body and wheels.

void CarMovementController::OnEnable() {
    BusSystem::OnHitBrake.Subscribe(this, &CarMovementController::Brake);
    BusSystem::OnSetCarMaxSpeed.Subscribe(this, &CarMovementController::SetMaxSpeed);
    BusSystem::OnResetCarBodyRotation.Subscribe(this, &CarMovementController::ResetBodyRotate);
    BusSystem::OnResetCarWheelRotation.Subscribe(this, &CarMovementController::ResetWheelRotate);
    BusSystem::OnResetCarSwerve.Subscribe(this, &CarMovementController::OnResetSwerve);
    BusSystem::OnIncreaseCarForwardPos.Subscribe(this,
                                                 &CarMovementController::IncreaseCarForwardPos);
    SA::onStart.Subscribe(this, &CarMovementController::StuckEnabled);
}

void CarMovementController::OnDisable() {
    BusSystem::OnHitBrake.Unsubscribe(this, &CarMovementController::Brake);
    BusSystem::OnSetCarMaxSpeed.Unsubscribe(this, &CarMovementController::SetMaxSpeed);
    BusSystem::OnResetCarBodyRotation.Unsubscribe(this, &CarMovementController::ResetBodyRotate);
    BusSystem::OnResetCarWheelRotation.Unsubscribe(this, &CarMovementController::ResetWheelRotate);
    BusSystem::OnResetCarSwerve.Unsubscribe(this, &CarMovementController::OnResetSwerve);
    BusSystem::OnIncreaseCarForwardPos.Unsubscribe(this,
                                                   &CarMovementController::IncreaseCarForwardPos);
    SA::onStart.Unsubscribe(this, &CarMovementController::StuckEnabled);
}

// Relies on OnEnable having subscribed SetMaxSpeed, since the car's own first target speed arrives
// through the bus call below. Only missing settings end the method early; the other parts are
// checked for null where they are used.
void CarMovementController::Start() {
    if (!carSettings || !pathFollower || !car || !body || !playerSwerveController) {
        LogError(
            "CarMovementController on {}: settings, path follower, swerve controller, car "
            "or body not set; the car will not drive",
            SA::GetHierachyPath(GetGameObject()));
    }
    if (!carSettings) return;
    const MoveForwardSettings& move = carSettings->MoveForwardSettings;
    BusSystem::CallSetCarMaxSpeed(move.NormalMoveSpeed, move.AccelerationRate);
}

void CarMovementController::Update() {
    if (!carSettings) return;
    const MoveForwardSettings& move = carSettings->MoveForwardSettings;
    if (!move.MoveForwardActive || !move.CanMoveForward) return;
    // The speed is settled before MoveForward, which advances the follower at the followSpeed
    // written here. It also changes while a TapHoldMove car waits with the pointer up, since only
    // the motion below depends on the pointer.
    ControlCurrentSpeed();
    const bool held = GetWorld().GetInput().pointer.held;
    if (!move.TapHoldMove || held) {
        MoveForward();
        RotateBody();
        RotateForwardsWheels();
    }
    IsDriftingCheck();
    const BodySettings& bodySettings = carSettings->BodySettings;
    if (bodySettings.CanBodyRotateReset) {
        ControlBodyRotateReset(held ? bodySettings.ResetRotateLimitWithTouch
                                    : bodySettings.ResetRotateLimitWithNoTouch);
    }
}

// --- speed -----------------------------------------------------------------------------------

void CarMovementController::SetMaxSpeed(float value, float acceleration) {
    targetSpeed = value;
    // The rate is kept in the settings object, where ControlCurrentSpeed reads it; the target is
    // stored even without settings.
    if (carSettings) carSettings->MoveForwardSettings.CurrentAccelerationRate = acceleration;
}

void CarMovementController::Brake(float breakDuration, float brakeMultiplier) {
    if (!carSettings) return;
    // Nitro outranks a brake: the hit changes neither the target nor a brake timer that is already
    // running.
    if (CarNitroController* nitro = carNitroController.Get(); nitro && nitro->isUsingNitro) return;
    // With a duration of 2, a settings multiplier of 1.5 and a brakeMultiplier of 1 the divisor is
    // 3, so a car at 30 gets a target of 10.
    const float divisor = SA::GetHitBrakeDuration() *
                          carSettings->MoveForwardSettings.HitBrakeMultiplier * brakeMultiplier;
    // A brake worn down to nothing (or bad data) must not send the target to infinity, NaN or
    // below zero, which would make the car stop dead or drive backwards; it keeps the speed.
    const bool usable = divisor > 0.0f && std::isfinite(divisor);
    // Acceleration 0 keeps the car from speeding up during the brake: a divisor below 1 raises the
    // target, yet the speed cannot climb to it.
    BusSystem::CallSetCarMaxSpeed(usable ? currentSpeed / divisor : currentSpeed, 0.0f);
    // A second hit replaces the first one's timer, so the brake lasts breakDuration from the
    // latest hit.
    if (hitRoutine) StopRoutine(hitRoutine);
    hitRoutine = StartRoutine(DisableBreakDelay(breakDuration));
}

Routine CarMovementController::DisableBreakDelay(float duration) {
    co_await WaitSeconds(duration);
    // Cleared once the wait is over, so that a later Brake does not try to stop a routine that has
    // run out.
    hitRoutine = {};
    // A boost that began meanwhile owns the target speed; its end restores cruising.
    if (const CarNitroController* nitro = carNitroController.Get(); nitro && nitro->isUsingNitro) {
        co_return;
    }
    const MoveForwardSettings& move = carSettings->MoveForwardSettings;
    BusSystem::CallSetCarMaxSpeed(move.NormalMoveSpeed, move.AccelerationRate);
}

void CarMovementController::IncreaseCarForwardPos(float increaseAmount, float duration) {
    Transform* model = car.Get();
    if (!model) return;
    const glm::vec3 p = model->LocalPosition();
    // The end point is worked out from where the model is now: from z 1, an increase of 2 ends at
    // 3. The sideways position is kept, and the height ends at 0.3 wherever it began.
    Tweens::Of(GetWorld())
        .LocalMove(*model, {p.x, 0.3f, p.z + increaseAmount}, duration)
        .SetEase(Ease::Linear);
}

void CarMovementController::StuckEnabled() {
    StartRoutine(StuckEnableDelay());
}

// Holds back the stuck check for five seconds after onStart, so a car still gathering speed in
// that time is not declared dead.
Routine CarMovementController::StuckEnableDelay() {
    co_await WaitSeconds(5.0);
    canStuckControl = true;
}

void CarMovementController::ControlCurrentSpeed() {
    const MoveForwardSettings& move = carSettings->MoveForwardSettings;
    const float dt = GetWorld().time.deltaTime;
    // At speed 10 with target 20, rate 30 and a 0.02 s frame the speed becomes 10.6. The min and
    // max stop it exactly on the target, so it does not swing around it.
    if (currentSpeed < targetSpeed) {
        currentSpeed = std::min(currentSpeed + move.CurrentAccelerationRate * dt, targetSpeed);
    } else if (currentSpeed > targetSpeed) {
        currentSpeed = std::max(currentSpeed - move.DecelerationRate * dt, targetSpeed);
    }
    if (PathFollower* follower = pathFollower.Get()) follower->followSpeed = currentSpeed;
    if (canStuckControl && currentSpeed <= move.StuckLimit) {
        BusSystem::CallCarDead(CarDeadTypes::Stuck);
    }
}

void CarMovementController::MoveForward() {
    if (PathFollower* follower = pathFollower.Get()) follower->Advance();
    BusSystem::CallSetCarSpeedMeter(currentSpeed, carSettings->MoveForwardSettings.NitroSpeed);
}

// --- body and wheels -------------------------------------------------------------------------

template <class In, class Out>
template <class Convert>
const Out& CarMovementController::LastAnswer<In, Out>::Of(const In& in, Convert convert) {
    // Remembers one conversion and repeats it only when the input's bytes change. The byte
    // comparison is strict: 0.0 and -0.0 count as different, which costs just one more conversion.
    // The returned reference points into the cache, so the next call with another input overwrites
    // what it refers to.
    if (!known || std::memcmp(&question, &in, sizeof(In)) != 0) {
        question = in;
        answer = convert(in);
        known = true;
    }
    return answer;
}

// Dereferences car unchecked; RotateBody and IsDriftingCheck test it before they get here.
float CarMovementController::LocalYaw() {
    return carAngles_.Of(car->LocalRotation(), QuatToEuler).y;
}

float CarMovementController::CarYaw() {
    return ExtensionsMethods::WrapAngle(LocalYaw());
}

void CarMovementController::SetAngles(Transform& target, const glm::vec3& degrees,
                                      LastAnswer<glm::vec3, glm::quat>& conversion) {
    target.SetLocalRotation(conversion.Of(degrees, EulerToQuat));
}

float CarMovementController::LateralInput() const {
    const CarSwerveController* swerve = playerSwerveController.Get();
    return swerve ? swerve->localChange.x : 0.0f;
}

void CarMovementController::RotateBody() {
    const SwerveSettings& swerve = carSettings->SwerveSettings;
    if (!swerve.SwerveActive || !swerve.CanSwerve || !car) return;
    const BodySettings& settings = carSettings->BodySettings;
    const float dt = GetWorld().time.deltaTime;
    float y = LocalYaw() - LateralInput() * settings.RotateBodySpeed * dt;
    // The clamp below is symmetric about zero and needs a signed yaw: 350 degrees would be held at
    // the positive limit although it means -10.
    y = ExtensionsMethods::WrapAngle(y);
    // A negative setting would put the clamp's lower bound above its upper one, which std::clamp
    // does not allow; it counts as 0 and keeps the car straight.
    const float limit = std::max(0.0f, settings.RotateBodyClamp);
    const float c = std::clamp(y, -limit, limit);
    // The wheels turn against the body's yaw. With yaw -29, input 1, speed 100, a 0.02 s frame and
    // a clamp of 30, y is -31 and c is -30: the wheels get 30 and the body leans -7.5.
    RotateSideWheels(-c);
    SetAngles(*car, {0.0f, c, 0.0f}, carTurn_);
    if (Transform* b = body.Get()) SetAngles(*b, {0.0f, 0.0f, 0.25f * c}, bodyLean_);
}

void CarMovementController::RotateForwardsWheels() {
    const SwerveSettings& swerve = carSettings->SwerveSettings;
    if (!swerve.SwerveActive || !swerve.CanSwerve) return;
    const float step = carSettings->WheelSettings.ForwardRotateSpeed * GetWorld().time.deltaTime;
    const glm::quat& spin = wheelSpin_.Of({step, 0.0f, 0.0f}, EulerToQuat);
    for (const Ref<Transform>& wheel : wheels) {
        Transform* w = wheel.Get();
        if (!w || w->ChildCount() == 0) continue;
        // Transform::Rotate with the spin worked out once.
        Transform& spun = w->GetChild(0);
        // The spin goes on the wheel's first child because steering overwrites the wheel's own
        // rotation; on the same transform each would spoil the other.
        spun.SetLocalRotation(spun.LocalRotation() * spin);
    }
}

void CarMovementController::IsDriftingCheck() {
    if (!car) return;
    const float y = CarYaw();
    const float threshold = carSettings->BodySettings.BodyMinValueForDrift;
    isDrifting = y < -threshold || y > threshold;
}

void CarMovementController::ControlBodyRotateReset(float afkLimit) {
    // Sideways input arms the reset and restarts the count. The reset then disarms itself, so one
    // pause starts the straightening once, not on each idle frame.
    if (LateralInput() != 0.0f) {
        canResetBodyAngle = true;
        currentResetBodyAngleCounter = 0.0f;
        return;
    }
    if (!canResetBodyAngle) return;
    currentResetBodyAngleCounter += GetWorld().time.deltaTime;
    // The limit may change between frames as the pointer goes up or down, while the time already
    // counted is kept.
    if (currentResetBodyAngleCounter < afkLimit) return;
    canResetBodyAngle = false;
    currentResetBodyAngleCounter = 0.0f;
    ResetBodyRotate(carSettings->BodySettings.ResetBodyDuration, Ease::Linear);
    ResetWheelRotate(carSettings->WheelSettings.ResetWheelDuration, Ease::Linear);
}

void CarMovementController::RotateSideWheels(float angle) {
    if (!carSettings->WheelSettings.CanWheelSideRotate) return;
    RotateSteeringWheel(angle);
    // Only the first two entries steer, so the front wheels must lead the list. Both get the same
    // angle, and the second one reuses the conversion cached for the first.
    for (std::size_t i = 0; i < 2 && i < wheels.size(); ++i) {
        if (Transform* w = wheels[i].Get()) SetAngles(*w, {0.0f, angle, 0.0f}, wheelSteer_);
    }
}

void CarMovementController::RotateSteeringWheel(float wheelAngle) {
    if (Transform* s = steeringWheel.Get()) {
        SetAngles(*s, {-22.0f, -180.0f, wheelAngle}, steeringWheelTurn_);
    }
}

void CarMovementController::ResetBodyRotate(float resetDuration, Ease resetEase) {
    Tweens& tweens = Tweens::Of(GetWorld());
    if (Transform* model = car.Get()) {
        tweens.LocalRotate(*model, glm::vec3(0.0f), resetDuration).SetEase(resetEase);
    }
    if (Transform* b = body.Get()) {
        tweens.LocalRotate(*b, glm::vec3(0.0f), resetDuration).SetEase(resetEase);
    }
    // The wheels take their own duration and a linear ease, whatever was asked for the body.
    if (carSettings) ResetWheelRotate(carSettings->WheelSettings.ResetWheelDuration, Ease::Linear);
}

void CarMovementController::ResetWheelRotate(float resetDuration, Ease resetEase) {
    Tweens& tweens = Tweens::Of(GetWorld());
    for (std::size_t i = 0; i < 2 && i < wheels.size(); ++i) {
        Transform* w = wheels[i].Get();
        if (!w) continue;
        const glm::vec3 e = w->EulerAngles();
        tweens.LocalRotate(*w, {e.x, 0.0f, e.z}, resetDuration).SetEase(resetEase);
    }
}

// Fits the swerve event, which carries only a duration, to ResetBodyRotate.
void CarMovementController::OnResetSwerve(float duration) {
    ResetBodyRotate(duration, Ease::Linear);
}

}  // namespace zr
