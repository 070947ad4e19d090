// Driving along the path: speed control, hit brake, stuck check, tap-hold driving and the
// finish push.

#include <gtest/gtest.h>

#include "car/CarRig.h"

namespace zr::test {
namespace {

// Checks the car's forward motion: how currentSpeed follows targetSpeed, how that speed reaches
// the path follower, and which events the movement sends. The rig records speed targets, meter
// readings and deaths in rig.events, so tests can count them as well as read the car's state.
// Direct calls to the movement check single sums, while stepping the world checks timers and the
// switches that allow driving. The Brake fixture starts its tests at a known speed after the first
// frame has set the cruise target.
TEST(CarDriving, SpeedChasesTheTargetWithoutOvershootAndFeedsTheFollower) {
    struct Case {
        float speed, target, rate, dt, expected;
    };
    // In order: 8 + 10 × 0.5 would be 13 and stops at 10; 10 - 10 × 0.25 = 7.5, slowing by
    // DecelerationRate although the given rate is 0; a rate of 0 gives no speed-up at all; a speed
    // already at its target stays.
    for (const Case c : {Case{8, 10, 10, 0.5f, 10}, Case{10, 0, 0, 0.25f, 7.5f},
                         Case{3, 10, 0, 1.0f, 3}, Case{10, 10, 10, 1.0f, 10}}) {
        CarRig rig;
        rig.settings->MoveForwardSettings.DecelerationRate = 10;
        rig.movement->currentSpeed = c.speed;
        rig.movement->SetMaxSpeed(c.target, c.rate);
        rig.Frame(c.dt);
        rig.movement->ControlCurrentSpeed();
        EXPECT_FLOAT_EQ(rig.movement->currentSpeed, c.expected) << c.speed << " -> " << c.target;
        EXPECT_FLOAT_EQ(rig.follower->followSpeed, c.expected);
    }
}

TEST(CarDriving, FirstFrameAimsAtCruiseButNothingMovesUntilDrivingIsAllowed) {
    CarRig rig;
    rig.settings->MoveForwardSettings.NormalMoveSpeed = 16;
    rig.settings->MoveForwardSettings.MoveForwardActive = true;
    rig.t.Step(30);
    // Thirty frames give a single event: the cruise target is set once and not repeated, even
    // while CanMoveForward keeps the car still.
    ASSERT_EQ(rig.events.maxSpeeds.size(), 1u);
    EXPECT_EQ(rig.events.maxSpeeds[0], std::make_pair(16.0f, 10.0f));
    EXPECT_EQ(rig.settings->MoveForwardSettings.CurrentAccelerationRate, 10.0f);
    EXPECT_EQ(rig.movement->currentSpeed, 0.0f);
    EXPECT_EQ(rig.follower->Distance(), 0.0f);
    EXPECT_TRUE(rig.events.meters.empty());

    rig.settings->MoveForwardSettings.CanMoveForward = true;
    rig.t.Step(10);
    EXPECT_NEAR(rig.movement->currentSpeed, 2.0f, 1e-4);  // 10 frames × 0.02 s × 10
    EXPECT_GT(rig.follower->Distance(), 0.0f);
    // One meter reading per driven frame, and none from the thirty frames before.
    ASSERT_EQ(rig.events.meters.size(), 10u);
    EXPECT_EQ(rig.events.meters.back().second, rig.settings->MoveForwardSettings.NitroSpeed);
}

TEST(CarDriving, DisabledSwitchesStopTheStep) {
    // Each pass turns off one switch and leaves the other on: CanMoveForward when active is true,
    // MoveForwardActive when it is false. Either alone must hold the car.
    for (const bool active : {false, true}) {
        CarRig rig;
        rig.Drive();
        rig.settings->MoveForwardSettings.NormalMoveSpeed = 16;
        (active ? rig.settings->MoveForwardSettings.CanMoveForward
                : rig.settings->MoveForwardSettings.MoveForwardActive) = false;
        rig.t.Step(20);
        EXPECT_EQ(rig.movement->currentSpeed, 0.0f);
        EXPECT_EQ(rig.follower->Distance(), 0.0f);
    }
}

class Brake : public ::testing::Test {
  protected:
    Brake() {
        // The save data is shared by the whole program, so each test starts with a fresh one. The
        // brake reads its duration from there.
        SA::SaveData.emplace();
        SA::SaveData->hitBrakeDuration = 0.35f;
        rig.settings->MoveForwardSettings.NormalMoveSpeed = 16;
        // This step has to come before the clear and the speed below. Otherwise the cruise event
        // would be counted among the brake's, and the first frame would set its target over the
        // brake's.
        rig.t.Step();  // first frame: cruise target
        rig.events.maxSpeeds.clear();
        rig.movement->currentSpeed = 14;  // not driving: the speed stays put
    }
    CarRig rig;
};

TEST_F(Brake, LowersTheTargetThenReleasesAfterItsDuration) {
    rig.movement->Brake(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 10.0f);  // 14 / (0.35 × 4 × 1)
    EXPECT_EQ(rig.settings->MoveForwardSettings.CurrentAccelerationRate, 0.0f);
    // The release is due at 0.5 s, so the checks fall at 0.45 and 0.55 s. It restores both the
    // cruise target and the acceleration that the brake had set to 0.
    rig.t.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 10.0f);
    rig.t.StepSeconds(0.1f);
    EXPECT_EQ(rig.movement->targetSpeed, 16.0f);
    EXPECT_EQ(rig.settings->MoveForwardSettings.CurrentAccelerationRate, 10.0f);
    EXPECT_FALSE(rig.movement->hitRoutine);
}

TEST_F(Brake, ASecondBrakeReplacesThePendingRelease) {
    BusSystem::CallHitBrake(0.5f, 1.0f);
    rig.t.StepSeconds(0.3f);
    rig.movement->currentSpeed = 7;
    BusSystem::CallHitBrake(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 2.5f);  // 7 / 2.8
    // Now 0.7 s after the first brake and 0.4 s after the second, whose own release comes at 0.8
    // s. A first release left running would have raised the target to 16 already.
    rig.t.StepSeconds(0.4f);                           // the first release would be due now
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 2.5f);
    rig.t.StepSeconds(0.15f);
    EXPECT_EQ(rig.movement->targetSpeed, 16.0f);
    EXPECT_EQ(rig.events.maxSpeeds.size(), 3u);  // two brakes, one release
}

TEST_F(Brake, IgnoredDuringNitro) {
    rig.nitro->isUsingNitro = true;
    rig.movement->Brake(0.5f, 1.0f);
    rig.t.StepSeconds(1.0f);
    EXPECT_TRUE(rig.events.maxSpeeds.empty());
    EXPECT_FALSE(rig.movement->hitRoutine);
}

TEST_F(Brake, WornOutBrakeKeepsTheSpeedInsteadOfStoppingOrReversing) {
    // Divisor below 1: the target rises above the speed, with no acceleration to reach it.
    // Divisor 0 or below: the target stays at the speed (never infinite, NaN or negative).
    struct Case {
        float savedDuration, multiplier, target;
    };
    // The divisor is the saved duration × 4 × the multiplier. The first case gives 0.4, so 14 /
    // 0.4 = 35. The others give 0 and -1.4, and the target stays at 14.
    for (const Case c :
         {Case{0.1f, 1.0f, 35.0f}, Case{0.0f, 1.0f, 14.0f}, Case{0.35f, -1.0f, 14.0f}}) {
        SA::SaveData->hitBrakeDuration = c.savedDuration;
        rig.movement->Brake(0.5f, c.multiplier);
        EXPECT_FLOAT_EQ(rig.movement->targetSpeed, c.target) << c.savedDuration;
        rig.settings->MoveForwardSettings.CanMoveForward = true;
        rig.settings->MoveForwardSettings.MoveForwardActive = true;
        // Five frames are 0.1 s, well before the release at 0.5 s, so the speed is checked while
        // the brake still holds the acceleration at 0.
        rig.t.Step(5);
        EXPECT_FLOAT_EQ(rig.movement->currentSpeed, 14.0f);
        rig.settings->MoveForwardSettings.CanMoveForward = false;
    }
}

TEST(CarDriving, StuckOnlyAfterFiveSecondsOfSessionAndAtTheLimit) {
    CarRig rig;
    rig.Drive();
    rig.settings->MoveForwardSettings.NormalMoveSpeed = 0;  // crawls at 0 the whole time
    rig.t.Step();
    // The five seconds count from here. The checks at 4.9 and 5.1 s lie on both sides of the
    // limit, with the speed at 0 throughout.
    SA::StartGame(false);
    rig.t.StepSeconds(4.9f);
    EXPECT_TRUE(rig.events.deaths.empty());
    rig.t.StepSeconds(0.2f);
    ASSERT_FALSE(rig.events.deaths.empty());
    EXPECT_EQ(rig.events.deaths[0], CarDeadTypes::Stuck);

    // Exactly at the limit counts; just above does not.
    for (const float speed : {5.0f, 5.01f}) {
        // Deaths are reported again while the car stays slow, so earlier ones are cleared before
        // each speed is tried.
        rig.events.deaths.clear();
        // Target and speed are set equal so that the step below does not move the speed off the
        // value under test.
        rig.movement->SetMaxSpeed(speed, 0);
        rig.movement->currentSpeed = speed;
        rig.t.Step();
        EXPECT_EQ(rig.events.deaths.size(), speed == 5.0f ? 1u : 0u) << speed;
    }
}

TEST(CarDriving, TapHoldAdvancesOnlyWhileThePointerIsHeld) {
    CarRig rig;
    rig.Drive();
    rig.settings->MoveForwardSettings.TapHoldMove = true;
    rig.settings->MoveForwardSettings.NormalMoveSpeed = 16;
    rig.t.Step(20);
    EXPECT_GT(rig.movement->currentSpeed, 0.0f);  // speed still follows the target
    EXPECT_EQ(rig.follower->Distance(), 0.0f);
    EXPECT_TRUE(rig.events.meters.empty());

    rig.t.Press({100, 100});
    rig.t.Step(5);
    EXPECT_GT(rig.follower->Distance(), 0.0f);
    EXPECT_EQ(rig.events.meters.size(), 5u);
}

TEST(CarDriving, FinishPushMovesTheModelForwardAtAConstantRate) {
    CarRig rig;
    rig.model->SetLocalPosition({0.4f, 0, 3});
    BusSystem::CallIncreaseCarForwardPos(20, 2);
    // Half of the 2 s: z has gone 10 of its 20 units from 3, and y half of its rise to 0.3. The
    // sideways offset of 0.4 must survive the push.
    rig.t.StepSeconds(1.0f);
    EXPECT_NEAR(rig.model->LocalPosition().y, 0.15f, 1e-3);
    EXPECT_NEAR(rig.model->LocalPosition().z, 13.0f, 0.05);
    rig.t.StepSeconds(1.1f);
    const glm::vec3 end = rig.model->LocalPosition();
    EXPECT_NEAR(end.x, 0.4f, 1e-5);
    EXPECT_NEAR(end.y, 0.3f, 1e-5);
    EXPECT_NEAR(end.z, 23.0f, 1e-4);
}

}  // namespace
}  // namespace zr::test
