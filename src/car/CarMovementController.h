#pragma once
// CarMovementController: drives the player car along the level path and animates it.
// Sits on the path-following root. Nesting it expects: root (PathFollower) → swerve object
// (CarSwerveController) → `car` (the model, yawed in its parent's space) → `body` (leans),
// `steeringWheel` and `wheels` (entries 0 and 1 steer; each entry's first child spins).
//
// Per frame, while MoveForwardActive and CanMoveForward: the speed chases the target, the path
// follower advances (always, or only while the pointer is held with TapHoldMove) and the
// speed meter is told; the body yaws and leans with the lateral input, the wheels steer and
// spin, the drift flag follows the yaw, and after a pause in steering the body swings back.
// Stuck control (armed 5 s after the session starts) wrecks the car at or below StuckLimit.
//
// Bus while enabled: OnHitBrake → Brake, OnSetCarMaxSpeed → SetMaxSpeed,
// OnResetCarBodyRotation → ResetBodyRotate, OnResetCarWheelRotation → ResetWheelRotate,
// OnResetCarSwerve → OnResetSwerve, OnIncreaseCarForwardPos → IncreaseCarForwardPos,
// SA::onStart → StuckEnabled. Raises OnSetCarMaxSpeed (first frame, brake and its release),
// OnSetCarSpeedMeter (every frame it advances), OnCarDead(Stuck).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "car/CarSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace zr {

class CarNitroController;
class CarSwerveController;
class PathFollower;
class Transform;

class CarMovementController : public Component {
  public:
    // Designer-set references (not owned).
    std::shared_ptr<CarSettings> carSettings;
    Ref<CarSwerveController> playerSwerveController;
    Ref<CarNitroController> carNitroController;
    Ref<PathFollower> pathFollower;
    Ref<Transform> car;
    Ref<Transform> body;
    Ref<Transform> steeringWheel;
    std::vector<Ref<Transform>> wheels;

    bool isDrifting = false;    // the yaw is beyond BodyMinValueForDrift
    bool hitBrake = false;      // unused
    RoutineHandle hitRoutine;   // the pending brake release, if any
    float currentSpeed = 0.0f;  // path units per second
    float targetSpeed = 0.0f;
    bool canResetBodyAngle = false;
    float currentResetBodyAngleCounter = 0.0f;   // seconds without lateral input
    bool canResetWheelAngle = false;             // unused
    float currentResetWheelAngleCounter = 0.0f;  // unused
    bool canStuckControl = false;

    // --- speed -------------------------------------------------------------------------------
    // New target speed and the acceleration (units/s²) used while below it.
    void SetMaxSpeed(float value, float acceleration);
    // Hit brake: the target drops to speed / (saved hit-brake duration × HitBrakeMultiplier ×
    // brakeMultiplier) with no acceleration, and returns to normal `breakDuration` seconds
    // later. Ignored during nitro; a new brake replaces the pending release.
    void Brake(float breakDuration, float brakeMultiplier);
    // Routine: after `duration` seconds, back to NormalMoveSpeed with AccelerationRate.
    Routine DisableBreakDelay(float duration);
    // Linear tween of the car model to (x, 0.3, z + increaseAmount) over `duration` seconds.
    void IncreaseCarForwardPos(float increaseAmount, float duration);
    // Arms stuck control 5 seconds from now.
    void StuckEnabled();
    Routine StuckEnableDelay();
    // Moves currentSpeed towards the target, feeds the follower, checks for stuck.
    void ControlCurrentSpeed();
    // Advances the follower one frame and refreshes the speed meter.
    void MoveForward();

    // --- body and wheels ---------------------------------------------------------------------
    // Yaws the car model by the lateral input (clamped), steers the wheels, leans the body.
    void RotateBody();
    // Spins every wheel's first child about its own x axis at ForwardRotateSpeed.
    void RotateForwardsWheels();
    // isDrifting = |yaw| > BodyMinValueForDrift.
    void IsDriftingCheck();
    // Straightens body and wheels once after `afkLimit` seconds without lateral input.
    void ControlBodyRotateReset(float afkLimit);
    // Front wheels (and the steering wheel) to steer angle `angle`, when CanWheelSideRotate.
    void RotateSideWheels(float angle);
    void RotateSteeringWheel(float wheelAngle);
    // Car model and body back to straight; front wheels too (over ResetWheelDuration).
    void ResetBodyRotate(float resetDuration, Ease resetEase);
    // Front wheels' steer angle back to 0.
    void ResetWheelRotate(float resetDuration, Ease resetEase);
    void OnResetSwerve(float duration);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    // A pure conversion's last question and answer: most frames ask the same again (the yaw
    // just set read back, a steer angle held, the wheels' spin at a steady frame time), and
    // the kept answer is the one the conversion gives, bit for bit.
    template <class In, class Out>
    struct LastAnswer {
        In question{};
        Out answer{};
        bool known = false;
        template <class Convert>
        const Out& Of(const In& in, Convert convert);
    };

    // The car model's local yaw in -180..180.
    float CarYaw();
    float LocalYaw();
    float LateralInput() const;
    // SetLocalEulerAngles through a kept conversion.
    void SetAngles(Transform& target, const glm::vec3& degrees,
                   LastAnswer<glm::vec3, glm::quat>& conversion);

    LastAnswer<glm::quat, glm::vec3> carAngles_;
    LastAnswer<glm::vec3, glm::quat> carTurn_, bodyLean_, wheelSteer_, steeringWheelTurn_,
        wheelSpin_;
};

}  // namespace zr
