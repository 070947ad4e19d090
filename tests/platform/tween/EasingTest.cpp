/*
 * Checks easing curves at known points, at both ends and beyond them, and the conversions between
 * a curve, its name and its JSON form. The numeric value of a curve matters here: one test walks
 * through the values in order and another reads a number as a curve.
 */
#include <gtest/gtest.h>

#include "platform/tween/EaseJson.h"
#include "platform/tween/Easing.h"

namespace zr {
namespace {

TEST(Easing, StandardCurvesAtFixedPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Unset must behave like OutQuad: at 0.5 both give 1 - 0.5 * 0.5 = 0.75. The Back curves leave
    // the range 0 to 1 on purpose, so results must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::Unset, 0.5f, 0.75f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::Flash, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOneAndNamesRoundTrip) {
    // Relies on the values running without gaps from 0 to InOutFlash; a curve added after that one
    // would not be covered until the bound is moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        // Compared exactly, without a tolerance, so a finished tween lands on its end value.
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, -2.0f), 0.0f) << "t is clamped";
        EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f) << "t is clamped";
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    // Names are matched with their capitals.
    EXPECT_FALSE(EaseFromName("outquad"));
    EXPECT_STREQ(EaseName(static_cast<Ease>(99)), "?");
}

TEST(Easing, JsonTakesNamesOrNumbersAndRejectsJunk) {
    JsonReport report{"test.json", {}, {}};
    Ease ease = Ease::Unset;
    EXPECT_TRUE(ReadJsonValue(Json("InOutSine"), ease, "ease", report));
    EXPECT_EQ(ease, Ease::InOutSine);
    EXPECT_TRUE(ReadJsonValue(Json(1), ease, "ease", report));
    EXPECT_EQ(ease, Ease::Linear);
    EXPECT_FALSE(ReadJsonValue(Json("Wobbly"), ease, "ease", report));
    // Wrong names and numbers out of range each add one error, which gives the two counted below.
    EXPECT_FALSE(ReadJsonValue(Json(500), ease, "ease", report));
    EXPECT_EQ(ease, Ease::Linear) << "bad values keep the old one";
    EXPECT_EQ(report.errors.size(), 2u);
}

}  // namespace
}  // namespace zr
