// Sideways steering from the pointer: per-frame motion, clamping, smoothing, switches and the
// glide back to the centre.

#include <gtest/gtest.h>

#include "car/CarRig.h"
#include "platform/assets/AssetLibrary.h"
#include "shell/PlayerSettings.h"

namespace zr::test {
namespace {

class Swerve : public ::testing::Test {
  protected:
    Swerve() {
        rig.Drive();
        rig.settings->MoveForwardSettings.MoveForwardActive = false;  // keep the car in place
        rig.settings->SwerveSettings.SwerveSpeed = 0.01f;
        rig.settings->SwerveSettings.SwerveAmount = 2;
    }
    float X() const { return rig.swerve->GetTransform().LocalPosition().x; }
    void SetX(float x) { rig.swerve->GetTransform().SetLocalPosition({x, 0, 0}); }
    CarRig rig;
};

TEST_F(Swerve, MotionPerFrameMovesTheCarAndStopsAtTheRoadLimit) {
    struct Case {
        float start, pixels, change, end;
    };
    for (const Case c :
         {Case{1.9f, 30, 0.3f, 2}, Case{-1.9f, -30, -0.3f, -2}, Case{0, 50, 0.5f, 0.5f}}) {
        SetX(c.start);
        rig.t.Press({300, 500});
        rig.t.Step();  // the press frame brings no motion
        EXPECT_EQ(rig.swerve->GetChange(), glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(X(), c.start);
        rig.t.Drag({300 + c.pixels, 500});
        rig.t.Step();
        EXPECT_NEAR(rig.swerve->localChange.x, c.change, 1e-5);
        EXPECT_NEAR(X(), c.end, 1e-5);
        rig.t.Step();  // a resting finger
        EXPECT_EQ(rig.swerve->GetChange(), glm::vec3(0.0f));
        EXPECT_NEAR(X(), c.end, 1e-5);
        rig.t.Release();
        rig.t.Step();
        EXPECT_EQ(rig.swerve->GetChange(), glm::vec3(0.0f));
    }
}

TEST_F(Swerve, SwitchesOffKeepTheOffsetButInputIsStillRead) {
    for (bool* gate :
         {&rig.settings->SwerveSettings.SwerveActive, &rig.settings->SwerveSettings.CanSwerve}) {
        *gate = false;
        rig.t.Press({100, 500});
        rig.t.Step();
        rig.t.Drag({120, 500});
        rig.t.Step();
        EXPECT_NEAR(rig.swerve->localChange.x, 0.2f, 1e-5);
        EXPECT_EQ(X(), 0.0f);
        rig.t.Release();
        rig.t.Step();
        *gate = true;
    }
}

TEST_F(Swerve, SmoothingEasesTowardsTheTargetAndZeroTimeLandsAtOnce) {
    rig.settings->SwerveSettings.IsSmoothActive = true;
    rig.settings->SwerveSettings.SmoothTime = 0.06f;
    rig.t.Press({100, 500});
    rig.t.Step();
    rig.t.Drag({200, 500});
    rig.t.Step();
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 1.0f);
    EXPECT_GT(rig.swerve->velocity, 0.0f);

    rig.settings->SwerveSettings.SmoothTime = 0;
    SetX(0);
    rig.swerve->velocity = 0;
    rig.t.Drag({300, 500});
    rig.t.Step();
    EXPECT_NEAR(X(), 1.0f, 1e-3);
}

TEST_F(Swerve, ResetEventGlidesBackToTheCentre) {
    rig.settings->SwerveSettings.CanSwerve = false;
    SetX(1.5f);
    BusSystem::CallResetCarSwerve(0.5f);
    rig.t.StepSeconds(0.25f);
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 0.75f);  // OutQuad: past half way at half time
    rig.t.StepSeconds(0.26f);
    EXPECT_EQ(X(), 0.0f);
}

// The player's steering settings, on a 720 x 1280 screen: sensitivity scales a drag, the
// one-thumb mode ignores touches that begin in the upper half, and the corner buttons slide the
// car at a steady speed (2 x SwerveAmount in 0.9 s at 1x) while held.
TEST_F(Swerve, PlayerSteeringSettingsShapeTheInput) {
    struct Case {
        const char* name;
        SteeringMode mode;
        float sensitivity;
        glm::vec2 press;
        float dragPixels;
        float change;  // lateral input of the frame after the press
    };
    const float buttonStep = 4.0f / 0.9f * rig.t.dt;
    const Case cases[] = {
        {"drag at 1x", SteeringMode::DragAnywhere, 1.0f, {300, 200}, 30, 0.3f},
        {"drag at 2x", SteeringMode::DragAnywhere, 2.0f, {300, 200}, 30, 0.6f},
        {"one thumb, lower half", SteeringMode::LowerHalf, 1.0f, {300, 1000}, 30, 0.3f},
        {"one thumb, upper half", SteeringMode::LowerHalf, 1.0f, {300, 200}, 30, 0.0f},
        {"left button", SteeringMode::CornerButtons, 1.0f, {60, 1200}, 0, -buttonStep},
        {"right button at 0.5x",
         SteeringMode::CornerButtons,
         0.5f,
         {660, 1200},
         0,
         buttonStep * 0.5f},
        {"buttons ignore drags", SteeringMode::CornerButtons, 1.0f, {360, 600}, 30, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSettings player;
        player.steeringMode = c.mode;
        player.steeringSensitivity = c.sensitivity;
        PlayerSettings::Change(player);
        SetX(0);
        rig.t.Press(c.press);
        rig.t.Step();
        rig.t.Drag({c.press.x + c.dragPixels, c.press.y});
        rig.t.Step();
        EXPECT_NEAR(rig.swerve->localChange.x, c.change, 1e-5);
        rig.t.Release();
        rig.t.Step();
        EXPECT_EQ(rig.swerve->GetChange(), glm::vec3(0.0f));
    }
    PlayerSettings::Reset();
}

// The shipped tuning at the game's 60 frames a second: one thumb stroke of 340 to 450 pixels
// (on the 720-wide screen, a quarter of a second) takes the car across the road, through the
// smoothing; a small correction stays small.
TEST(SwerveTuning, OneThumbStrokeCrossesTheRoad) {
    const auto shipped = AssetLibrary().Load<CarSettings>("CarSettings");
    ASSERT_TRUE(shipped.has_value());
    struct Case {
        float pixels, least, most;  // share of the road's width travelled
    };
    for (const Case c : {Case{340, 0.95f, 1.0f}, Case{450, 0.98f, 1.0f}, Case{20, 0.0f, 0.07f}}) {
        CarRig rig(1.0f / 60.0f);
        *rig.settings = *shipped;
        rig.Drive();
        rig.settings->MoveForwardSettings.MoveForwardActive = false;
        const SwerveSettings& swerve = rig.settings->SwerveSettings;
        ASSERT_TRUE(swerve.IsSmoothActive);
        ASSERT_GT(swerve.SmoothTime, 0.0f);
        Transform& car = rig.swerve->GetTransform();
        car.SetLocalPosition({-swerve.SwerveAmount, 0, 0});
        rig.t.Press({100, 900});
        rig.t.Step();
        constexpr int kStrokeFrames = 15;
        for (int i = 1; i <= kStrokeFrames; ++i) {
            rig.t.Drag({100 + c.pixels * static_cast<float>(i) / kStrokeFrames, 900});
            rig.t.Step();
        }
        rig.t.Step(30);  // the finger rests; the smoothing settles
        const float share =
            (car.LocalPosition().x + swerve.SwerveAmount) / (2.0f * swerve.SwerveAmount);
        EXPECT_GE(share, c.least) << c.pixels << " px";
        EXPECT_LE(share, c.most) << c.pixels << " px";
    }
}

}  // namespace
}  // namespace zr::test
