// Body yaw and lean, wheel steer and spin, drift flag and the automatic straightening.

#include <gtest/gtest.h>

#include <array>

#include "car/CarRig.h"
#include "platform/tween/Tweens.h"
#include "tools/ExtensionsMethods.h"

namespace zr::test {
namespace {

// Checks how the car's body and wheels turn, by setting up a CarRig, feeding it swerve input or
// starting angles and comparing transforms afterwards. Some tests call one movement method
// directly after rig.Frame has set the frame time, so a result can be worked out by hand. Others
// step the whole world and let the car's own update, timers and tweens act. Yaw wraps an angle to
// a signed one for near comparisons, while Faces compares whole orientations. Many tests depend on
// rig.Drive() coming before the settings they change.
float Yaw(const Transform& t) {
    return ExtensionsMethods::WrapAngle(t.LocalEulerAngles().y);
}

// Same orientation, whatever Euler decomposition reads back.
bool Faces(const Transform& t, const glm::vec3& euler) {
    // The absolute value is needed because a quaternion and its negative are the same rotation. A
    // dot product of 0.99999 allows about half a degree between the two.
    return std::abs(glm::dot(t.LocalRotation(), EulerToQuat(euler))) > 0.99999f;
}

TEST(CarBody, YawFollowsTheInputWithinTheClampAndSteersTheFrontWheels) {
    struct Case {
        float yaw, input, expected;
    };
    // At speed 50 and 0.02 s a unit of input turns the body one degree the other way: 10 - 4 = 6,
    // and -25 + 40 = 15. The third case would reach 75 and is clamped to 30. The last two have no
    // input: 350 must be read as -10 before clamping, and a yaw already out of range is pulled
    // back to 30.
    for (const Case c : {Case{10, 4, 6}, Case{-25, -40, 15}, Case{-25, -100, 30}, Case{350, 0, -10},
                         Case{40, 0, 30}}) {
        CarRig rig;
        rig.Drive();
        rig.settings->WheelSettings.CanWheelSideRotate = true;
        rig.settings->BodySettings.RotateBodySpeed = 50;
        rig.settings->BodySettings.RotateBodyClamp = 30;
        rig.model->SetLocalEulerAngles({0, c.yaw, 0});
        rig.swerve->localChange = {c.input, 0, 0};
        rig.Frame(0.02f);
        rig.movement->RotateBody();
        EXPECT_NEAR(Yaw(*rig.model), c.expected, 1e-3) << c.yaw << " " << c.input;
        // The body rolls by a quarter of the clamped yaw, so a yaw of 6 gives a lean of 1.5
        // degrees.
        EXPECT_TRUE(Faces(*rig.body, {0, 0, 0.25f * c.expected}));
        EXPECT_TRUE(Faces(*rig.wheels[0], {0, -c.expected, 0}));
        EXPECT_TRUE(Faces(*rig.wheels[1], {0, -c.expected, 0}));
        EXPECT_TRUE(Faces(*rig.wheels[2], {0, 0, 0}));  // rear wheels never steer
        EXPECT_TRUE(Faces(*rig.steering, {-22, -180, -c.expected}));
    }
}

TEST(CarBody, SwitchesGateYawAndWheelSteer) {
    CarRig rig;
    rig.Drive();
    rig.settings->BodySettings.RotateBodySpeed = 50;
    rig.settings->BodySettings.RotateBodyClamp = 30;
    rig.swerve->localChange = {4, 0, 0};
    rig.Frame(0.02f);
    rig.movement->RotateBody();  // CanWheelSideRotate is off: only the body turns
    EXPECT_NEAR(Yaw(*rig.model), -4.0f, 1e-3);
    // Wheels and steering still hold their zero angles. The steering wheel would read -22 and -180
    // on x and y if the steer code had run.
    EXPECT_TRUE(Faces(*rig.wheels[0], {0, 0, 0}));
    EXPECT_TRUE(Faces(*rig.steering, {0, 0, 0}));

    // Each switch is turned off alone and restored afterwards, so either one must be enough to
    // block turning. The input of 4 is still set, so a turn that slipped through would move the
    // yaw from -4 to -8.
    for (bool* gate :
         {&rig.settings->SwerveSettings.SwerveActive, &rig.settings->SwerveSettings.CanSwerve}) {
        *gate = false;
        rig.movement->RotateBody();
        rig.movement->RotateForwardsWheels();
        EXPECT_NEAR(Yaw(*rig.model), -4.0f, 1e-3);
        EXPECT_TRUE(Faces(rig.wheels[0]->GetChild(0), {0, 0, 0}));
        *gate = true;
    }
}

TEST(CarBody, WheelsSpinAboutTheirAxleAtAFixedRate) {
    CarRig rig;
    rig.Drive();
    rig.settings->WheelSettings.ForwardRotateSpeed = 900;
    rig.Frame(0.02f);
    // Each call adds 900 × 0.02 = 18 degrees, so two calls give 36. The spin goes on the wheel's
    // child and the steer on the wheel itself, which keeps the two rotations from mixing.
    rig.movement->RotateForwardsWheels();
    rig.movement->RotateForwardsWheels();
    for (Transform* wheel : rig.wheels) {
        EXPECT_TRUE(Faces(wheel->GetChild(0), {36, 0, 0}));
        EXPECT_TRUE(Faces(*wheel, {0, 0, 0}));
    }
}

TEST(CarBody, DriftIsAYawStrictlyBeyondTheThreshold) {
    CarRig rig;
    rig.settings->BodySettings.BodyMinValueForDrift = 20;
    // A yaw of exactly 20 is not yet a drift, and the sign does not matter: 20.5 and -20.5 both
    // count.
    for (const auto& [yaw, drifting] : {std::pair{20.0f, false}, std::pair{20.5f, true},
                                        std::pair{-20.5f, true}, std::pair{-19.0f, false}}) {
        rig.model->SetLocalEulerAngles({0, yaw, 0});
        rig.movement->IsDriftingCheck();
        EXPECT_EQ(rig.movement->isDrifting, drifting) << yaw;
    }
}

TEST(CarBody, StraightensOnceAfterAPauseInSteering) {
    CarRig rig;
    rig.Drive();
    Tweens& tweens = Tweens::Of(rig.t.world);
    rig.model->SetLocalEulerAngles({0, 15, 0});
    // Frames of 0.25 s make the 0.5 s limit exactly two idle frames long. The call with input
    // comes first because the pause is counted from the end of steering.
    rig.Frame(0.25f);
    rig.swerve->localChange = {1, 0, 0};
    rig.movement->ControlBodyRotateReset(0.5f);
    rig.swerve->localChange = {0, 0, 0};
    rig.movement->ControlBodyRotateReset(0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    rig.movement->ControlBodyRotateReset(0.5f);  // second frame without input
    const int started = tweens.ActiveCount();
    EXPECT_GT(started, 0);
    EXPECT_FALSE(rig.movement->canResetBodyAngle);
    // Once the flag is cleared, more idle frames must not start a second set of tweens on the same
    // transforms.
    for (int i = 0; i < 4; ++i)
        rig.movement->ControlBodyRotateReset(0.5f);
    EXPECT_EQ(tweens.ActiveCount(), started);
    rig.t.StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(*rig.model), 0.0f, 1e-3);
}

// The pause before the body straightens is measured against the limit for a finger that
// rests on the screen or for one that was lifted.
TEST(CarBody, PauseLimitIsTheOneForAHeldOrALiftedFinger) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "finger resting" : "finger lifted");
        CarRig rig(0.05f);
        rig.Drive();
        rig.settings->BodySettings.ResetRotateLimitWithTouch = 0.6f;
        rig.settings->BodySettings.ResetRotateLimitWithNoTouch = 0.2f;
        rig.model->SetLocalEulerAngles({0, 15, 0});
        rig.movement->canResetBodyAngle = true;  // steering just stopped
        if (held) rig.t.Press({360, 640});
        const float limit = held ? 0.6f : 0.2f;
        // Stops 0.1 s short of the limit, then goes 0.05 s past it. The held case is checked at
        // 0.5 s, long after the lifted limit of 0.2, and the lifted case ends at 0.25 s, well
        // before the held limit of 0.6, so using the wrong limit fails either way.
        rig.t.StepSeconds(limit - 0.1f);
        EXPECT_TRUE(rig.movement->canResetBodyAngle) << "too early";
        rig.t.StepSeconds(0.15f);
        EXPECT_FALSE(rig.movement->canResetBodyAngle) << "the straightening has started";
        EXPECT_LT(std::abs(Yaw(*rig.model)), 15.0f);
    }
}

// The steer angle returns to 0; x and z go to the wheel's world angles, so a car tilted on
// the road keeps its wheels' tilt.
TEST(CarBody, WheelResetTargetsTheWorldTiltOnXAndZ) {
    CarRig rig(0.01f);
    rig.swerve->GetTransform().SetLocalEulerAngles({6, 0, -4});
    rig.wheels[0]->SetLocalEulerAngles({0, -20, 0});
    rig.wheels[1]->SetLocalEulerAngles({0, 15, 0});
    // Taken before the reset is called, since the reset itself changes the wheels' world angles.
    const std::array<glm::vec3, 2> world{rig.wheels[0]->EulerAngles(),
                                         rig.wheels[1]->EulerAngles()};
    // Without a real tilt the expected x and z would be near 0, and a reset to plain zero would
    // pass as well.
    ASSERT_GT(std::abs(world[0].x), 1.0f);
    ASSERT_GT(std::abs(world[0].z), 1.0f);
    BusSystem::CallResetCarWheelRotation(0.2f, Ease::Linear);
    rig.t.StepSeconds(0.25f);
    for (std::size_t i = 0; i < world.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Faces(*rig.wheels[i], {world[i].x, 0, world[i].z}));
    }
}

TEST(CarBody, TapHoldWithPointerUpStillFlagsDriftAndStraightens) {
    CarRig rig(0.01f);
    rig.Drive();
    rig.settings->MoveForwardSettings.TapHoldMove = true;
    rig.settings->WheelSettings.ForwardRotateSpeed = 900;
    rig.settings->BodySettings.BodyMinValueForDrift = 12;
    rig.settings->BodySettings.RotateBodySpeed = 45;
    rig.settings->BodySettings.RotateBodyClamp = 22;
    rig.model->SetLocalEulerAngles({0, 15, 0});
    rig.movement->canResetBodyAngle = true;  // steering just stopped
    // One step is enough to flag the drift, as 15 is beyond the threshold of 12. With no pointer
    // down the wheels must not spin and the follower must not advance, although the body logic
    // still runs.
    rig.t.Step();
    EXPECT_TRUE(rig.movement->isDrifting);
    EXPECT_TRUE(Faces(rig.wheels[0]->GetChild(0), {0, 0, 0}));
    EXPECT_EQ(rig.follower->Distance(), 0.0f);
    rig.t.StepSeconds(0.5f + 0.5f + 0.05f);  // pause, then the straightening tween
    EXPECT_NEAR(Yaw(*rig.model), 0.0f, 1e-3);
    EXPECT_FALSE(rig.movement->isDrifting);
}

TEST(CarBody, ResetSwerveEventStraightensBodyInItsDurationAndWheelsInTheirs) {
    CarRig rig(0.01f);
    rig.model->SetLocalEulerAngles({0, 20, 0});
    rig.body->SetLocalEulerAngles({0, 0, 5});
    rig.wheels[0]->SetLocalEulerAngles({0, -20, 0});
    BusSystem::CallResetCarSwerve(0.3f);
    rig.t.StepSeconds(0.15f);
    EXPECT_NEAR(Yaw(*rig.model), 10.0f, 0.3f);  // linear: half way
    // At 0.26 s the wheels' 0.25 s are over while the body's 0.3 s are not: about 2.7 of its 20
    // degrees remain. The next step, to 0.31 s, finishes it.
    rig.t.StepSeconds(0.11f);
    EXPECT_TRUE(Faces(*rig.wheels[0], {0, 0, 0}));  // ResetWheelDuration 0.25
    EXPECT_GT(Yaw(*rig.model), 0.5f);
    rig.t.StepSeconds(0.05f);
    EXPECT_TRUE(Faces(*rig.model, {0, 0, 0}));
    EXPECT_TRUE(Faces(*rig.body, {0, 0, 0}));
}

}  // namespace
}  // namespace zr::test
