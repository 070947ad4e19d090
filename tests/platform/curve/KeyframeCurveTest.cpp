/*
 * Checks keyframe curves: evaluation between and outside keys, steps, editing by index, automatic
 * tangents and reading from JSON. A key lists its time, value, incoming tangent and outgoing
 * tangent, and the curve keeps its keys sorted by time with one key per time, which the editing
 * and reading cases try to upset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/curve/KeyframeCurve.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

TEST(KeyframeCurve, HermiteBetweenKeysAndEndValuesHeldOutside) {
    // Segment 0..2: values 0 -> 0 leaving with slope 1, arriving with slope -1 (a hump);
    // segment 2..3: flat tangents, 0 -> 1 (smoothstep).
    const KeyframeCurve curve({{2, 0, -1, 0}, {0, 0, 0, 1}, {3, 1, 0, 0}});
    struct Case {
        float time;
        float expected;
    };
    // At 0.5 the first segment is a quarter done; its slopes 1 and -1, scaled by the length 2,
    // contribute 0.140625 * 2 + 0.046875 * 2 = 0.375. At 2.25 the smoothstep gives 3 * 0.0625 - 2
    // * 0.015625 = 0.15625.
    const Case cases[] = {
        {-5.0f, 0.0f},     {0.0f, 0.0f}, {0.5f, 0.375f}, {1.0f, 0.5f},  {2.0f, 0.0f},
        {2.25f, 0.15625f}, {2.5f, 0.5f}, {3.0f, 1.0f},   {40.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f) << "at " << c.time;
    }
    EXPECT_EQ(curve.GetKey(0).time, 0.0f) << "keys are sorted";
    EXPECT_EQ(KeyframeCurve().Evaluate(1.0f), 0.0f);
}

TEST(KeyframeCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const KeyframeCurve curve({{0, 1, 0, inf}, {1, 5, 0, 0}});
    // The first key's value holds right up to the next key instead of blending towards it.
    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(KeyframeCurve, AddMoveAndRemoveKeepKeysSorted) {
    test::TestWorld t;  // captures the error lines
    KeyframeCurve curve({{0, 10, 0, 0}, {5, 50, 0, 0}});
    // The result is the key's index in sorted order, here between times 0 and 5.
    EXPECT_EQ(curve.AddKey({2, 20, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({2, 99, 0, 0}), -1) << "one key per time";
    EXPECT_EQ(curve.KeyCount(), 3);

    // The last key moved to a new time and value keeps its tangents and its place.
    Keyframe last = curve.GetKey(2);
    last.time = 7;
    last.value = 70;
    EXPECT_EQ(curve.MoveKey(2, last), 2);
    EXPECT_EQ(curve.Evaluate(100.0f), 70.0f);
    // A key moved past its neighbours is re-sorted; onto another key's time, keeps its own.
    EXPECT_EQ(curve.MoveKey(0, {9, 90, 0, 0}), 2);
    EXPECT_EQ(curve.GetKey(0).time, 2.0f);
    // Time 7 is taken by the next key, so this one stays at time 2 but still accepts the new value
    // 1.
    EXPECT_EQ(curve.MoveKey(0, {7, 1, 0, 0}), 0);
    EXPECT_EQ(curve.GetKey(0), (Keyframe{2, 1, 0, 0}));

    curve.RemoveKey(1);
    EXPECT_EQ(curve.KeyCount(), 2);
    curve.RemoveKey(5);
    EXPECT_EQ(curve.MoveKey(-1, {}), -1);
    EXPECT_EQ(curve.GetKey(9), Keyframe{});
    EXPECT_EQ(curve.KeyCount(), 2);
    // The three bad indices, 5, -1 and 9, each log one error; the refused duplicate at time 2 and
    // the move onto a taken time log none.
    EXPECT_EQ(t.log.Count(LogLevel::Error), 3);
}

TEST(KeyframeCurve, SmoothKeysPeakAtTheirValuesWithoutOvershoot) {
    // The pop-in curve: from nothing past full size and back to it.
    KeyframeCurve curve;
    // Only time and value are given, so the curve picks the tangents itself, and has to do so
    // again as later keys arrive out of order.
    curve.AddKey(1.0f, 1.0f);
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(0.5f, 1.1f);
    EXPECT_EQ(curve.Evaluate(0.5f), 1.1f);
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
    float previous = 0.0f;
    for (float time = 0.01f; time <= 1.0f; time += 0.01f) {
        const float value = curve.Evaluate(time);
        EXPECT_LE(value, 1.1f + 1e-6f);
        if (time < 0.5f) {
            EXPECT_GT(value, previous) << "rises to the peak";
        } else {
            EXPECT_GE(value, 1.0f - 1e-6f) << "settles without dipping";
        }
        previous = value;
    }
}

TEST(KeyframeCurve, ReadsFromJsonArraysOrObjectsSortingTheKeys) {
    JsonReport report{"upgrade.json", {}, {}};
    KeyframeCurve curve;
    ASSERT_TRUE(ReadJsonValue(Json::parse(R"([{"time": 3, "value": 30},
        {"time": 0, "value": 5, "inTangent": 1, "outTangent": 2}, {"time": 3, "value": 1}])"),
                              curve, "costCurve", report));
    ASSERT_EQ(curve.KeyCount(), 2);
    EXPECT_EQ(curve.GetKey(0), (Keyframe{0, 5, 1, 2}));
    EXPECT_EQ(curve.GetKey(1).value, 30.0f) << "the first of two keys at one time is kept";
    EXPECT_EQ(report.warnings.size(), 1u);

    ASSERT_TRUE(ReadJsonValue(Json::parse(R"({"keys": [{"time": 1, "value": 2}]})"), curve,
                              "costCurve", report));
    // A lone key holds its value at all times; had the earlier keys survived this second read,
    // time 0 would give 5.
    EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);

    EXPECT_FALSE(ReadJsonValue(Json("steep"), curve, "costCurve", report));
    EXPECT_EQ(curve.KeyCount(), 1) << "a bad value leaves the curve as it was";
    EXPECT_EQ(report.errors.size(), 1u);
}

}  // namespace
}  // namespace zr
