// The car's settings asset: fresh defaults, the shipped tuning, and run-time switches that a
// file can never preset.

#include <gtest/gtest.h>

#include <fstream>

#include "car/CarSettings.h"
#include "platform/assets/AssetLibrary.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

TEST(CarSettings, FreshRecordsHoldTheirDefaults) {
    const CarSettings s;
    const SwerveSettings& sw = s.SwerveSettings;
    // Joined with "or" under EXPECT_FALSE, a single switch that starts on fails the check.
    EXPECT_FALSE(sw.SwerveActive || sw.IsSmoothActive || sw.CanSwerve);
    // Adding the fields tests several zero defaults in one line, and the exact comparison is fine
    // because 0 + 0 + 0 has no rounding.
    EXPECT_EQ(sw.SwerveSpeed + sw.SwerveAmount + sw.SmoothTime, 0.0f);

    const MoveForwardSettings& m = s.MoveForwardSettings;
    EXPECT_FALSE(m.MoveForwardActive || m.TapHoldMove || m.CanMoveForward);
    EXPECT_EQ(m.AccelerationRate, 10.0f);
    EXPECT_EQ(m.BoostAccelerationRate, 10.0f);
    EXPECT_EQ(m.DecelerationRate, 10.0f);
    EXPECT_EQ(m.SpeedMeterMultiplier, 8.0f);
    EXPECT_EQ(m.HitBrakeMultiplier, 4.0f);
    EXPECT_EQ(m.StuckLimit, 5.0f);
    EXPECT_EQ(m.CurrentAccelerationRate + m.NormalMoveSpeed + m.NitroSpeed, 0.0f);

    const WheelSettings& w = s.WheelSettings;
    EXPECT_FALSE(w.CanWheelSideRotate);
    EXPECT_EQ(w.ForwardRotateSpeed, 0.0f);
    EXPECT_EQ(w.ResetWheelDuration, 0.25f);

    const BodySettings& b = s.BodySettings;
    // These two start on, unlike the switches above, so they are joined with "and": one that
    // starts off fails the check.
    EXPECT_TRUE(b.CanBodyRotate && b.CanBodyRotateReset);
    EXPECT_EQ(b.ResetRotateLimitWithTouch, 0.5f);
    EXPECT_EQ(b.ResetRotateLimitWithNoTouch, 0.5f);
    EXPECT_EQ(b.ResetBodyDuration, 0.5f);
    EXPECT_EQ(b.RotateBodySpeed + b.RotateBodyClamp + b.BodyMinValueForDrift, 0.0f);
}

TEST(CarSettings, ShippedAssetLoadsCleanlyWithTheDesignTuning) {
    // The capture must exist before the load, or messages logged while reading the asset would be
    // missed.
    LogCapture log;
    const auto s = AssetLibrary().Load<CarSettings>("CarSettings");
    ASSERT_TRUE(s.has_value());
    // Both counts are added, so one warning alone is enough to fail; a misspelt or mistyped field
    // should not slip through as a silent default.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    const MoveForwardSettings& m = s->MoveForwardSettings;
    EXPECT_TRUE(m.MoveForwardActive && s->SwerveSettings.SwerveActive);
    EXPECT_EQ(m.NormalMoveSpeed, 16.0f);
    EXPECT_EQ(m.NitroSpeed, 28.0f);
    EXPECT_EQ(m.BoostAccelerationRate, 25.0f);
    EXPECT_EQ(m.DecelerationRate, 14.0f);
    // Just the sign is pinned here, so the speed can be retuned without touching this test as long
    // as the stroke test still passes.
    EXPECT_GT(s->SwerveSettings.SwerveSpeed, 0.0f);  // the stroke it takes: SwerveTuning
    EXPECT_EQ(s->SwerveSettings.SwerveAmount, 3.5f);
    EXPECT_EQ(s->BodySettings.RotateBodyClamp, 22.0f);
    EXPECT_EQ(s->WheelSettings.ForwardRotateSpeed, 900.0f);
    // The car relies on these orderings.
    EXPECT_GT(m.NitroSpeed, m.NormalMoveSpeed);
    // The drive test expects a Stuck death once braking has pulled the speed down to this limit,
    // so normal driving has to stay above it. With NormalMoveSpeed at 16, a limit of 16 or more
    // would leave no room between cruising and being stuck.
    EXPECT_LT(m.StuckLimit, m.NormalMoveSpeed);
}

TEST(CarSettings, FileCannotPresetRunTimeSwitchesAndBadFieldsKeepDefaults) {
    TempFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before the library reads it. The JSON mixes three kinds of field: run-time values that
    // must be ignored, a valid number, and a string where a number belongs.
    std::ofstream(folder.Path() / "CarSettings.json") << R"({
        "SwerveSettings": {"CanSwerve": true, "SwerveAmount": 2},
        "MoveForwardSettings": {"CanMoveForward": true, "CurrentAccelerationRate": 7,
                                "NormalMoveSpeed": "fast"}
    })";
    LogCapture log;
    const auto s = AssetLibrary(folder.Path()).Load<CarSettings>("CarSettings");
    // One bad field does not fail the whole load; the record still arrives and the faults are
    // reported in the log.
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->SwerveSettings.CanSwerve);
    EXPECT_FALSE(s->MoveForwardSettings.CanMoveForward);
    // The file says 7, yet the value stays at its default 0, because this rate is run-time state
    // like the two switches.
    EXPECT_EQ(s->MoveForwardSettings.CurrentAccelerationRate, 0.0f);
    // The valid neighbour of an ignored field is still read, which proves that the file was found
    // and its section was not skipped.
    EXPECT_EQ(s->SwerveSettings.SwerveAmount, 2.0f);
    EXPECT_EQ(s->MoveForwardSettings.NormalMoveSpeed, 0.0f);
    // The two faults differ in level: a value of the wrong type is an error, a preset run-time
    // switch is a warning. Both messages name the field by its section and name.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MoveForwardSettings.NormalMoveSpeed"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SwerveSettings.CanSwerve"));
}

}  // namespace
}  // namespace zr::test
