/*
 * Checks the smoothing, rotation, angle, random number and colour helpers against numbers worked
 * out by hand, against a second way of getting the same result, or against limits they must keep.
 * The helpers are called directly, without a world or objects. SmoothDamp reads its velocity
 * argument and writes it back, so a test sets it anew before starting another motion. Results that
 * must repeat bit for bit, such as SlerpArc against Slerp and Twister against the standard engine,
 * are compared exactly, while much of the rest allows a small rounding error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/math/Hsv.h"
#include "platform/math/Mathf.h"
#include "platform/math/Twister.h"
#include "platform/math/VectorMath.h"

namespace zr {
namespace {

TEST(SmoothDamp, OneStepMatchesTheSpringFormula) {
    // omega 2, x 0.2, decay 1 / 1.22108; hand-computed.
    float velocity = 0.0f;
    // The offset from the target is -10 and the velocity term is (0 + 2 * -10) * 0.1 = -2. That
    // gives 10 + (-10 - 2) / 1.22108 = 0.1726 for the position and (0 - 2 * -2) / 1.22108 = 3.2758
    // for the velocity.
    const float out = SmoothDamp(0.0f, 10.0f, velocity, 1.0f, kInfinity, 0.1f);
    EXPECT_NEAR(out, 0.17263f, 1e-4f);
    EXPECT_NEAR(velocity, 3.27579f, 1e-4f);
}

TEST(SmoothDamp, NeverOvershootsHonoursMaxSpeedAndIgnoresEmptySteps) {
    float velocity = 50.0f;  // running fast toward a target just ahead
    // At speed 50 the 0.1 left would be passed within the step. The result is pinned to the target
    // exactly and the velocity is cleared, so the next step does not set off again.
    EXPECT_EQ(SmoothDamp(9.9f, 10.0f, velocity, 0.3f, kInfinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = 0.0f;
    const float tiny = SmoothDamp(1.9f, 2.0f, velocity, 0.0f, kInfinity, 0.02f);
    EXPECT_NEAR(tiny, 2.0f, 1e-4f) << "smooth time 0 counts as 0.0001";

    velocity = 0.0f;
    float x = 0.0f;
    // Ten steps of 0.1 s at no more than 2 units a second can cover 2 units, however far away the
    // target is.
    for (int i = 0; i < 10; ++i)
        x = SmoothDamp(x, 100.0f, velocity, 0.5f, 2.0f, 0.1f);
    EXPECT_LE(x, 2.0f + 1e-4f) << "at most 2 units per second";

    velocity = 3.0f;
    // A step of no time must hand back position and velocity untouched; working out a speed from
    // it would divide by zero.
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.5f, kInfinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(SmoothDamp, VectorsSettleOnTheTarget) {
    glm::vec3 velocity(0.0f);
    glm::vec3 p(0.0f);
    // 200 steps of 0.02 s make 4 s, twenty smooth times, which is ample for settling.
    for (int i = 0; i < 200; ++i)
        p = SmoothDamp(p, glm::vec3(3, -4, 0), velocity, 0.2f, kInfinity, 0.02f);
    EXPECT_NEAR(glm::length(p - glm::vec3(3, -4, 0)), 0.0f, 1e-3f);
    velocity = glm::vec3(0.0f);
    // The speed limit applies to the vector's length: 1 unit a second for 0.1 s allows 0.1 units.
    p = SmoothDamp(glm::vec3(0.0f), glm::vec3(100, 0, 0), velocity, 1.0f, 1.0f, 0.1f);
    EXPECT_LE(glm::length(p), 0.1f + 1e-4f);
}

TEST(Slerp, ShortestWayClampedAndSafeWithLooseQuaternions) {
    const glm::quat a = glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0));
    const glm::quat b = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    // The short way from 350 to 10 degrees passes through 0, while the long way would be at 180
    // halfway. The two quaternions have a negative dot product, so one must be flipped to go the
    // short way.
    EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), glm::quat(1, 0, 0, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Angle(Slerp(a, b, 7.0f), b), 0.0f, 1e-2f) << "t clamped to 1";
    // A yaw-only quaternion made by zeroing x and z is not unit length.
    const glm::quat loose(0.5f, 0.0f, 0.5f, 0.0f);
    // With w and y both 0.5 the length is about 0.707; scaled to unit length it is a 90 degree
    // turn about Y.
    const glm::quat r = Slerp(glm::quat(1, 0, 0, 0), loose, 1.0f);
    EXPECT_NEAR(glm::length(r), 1.0f, 1e-5f);
    EXPECT_NEAR(Angle(r, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))), 0.0f, 1e-2f);
    // A zero quaternion has no direction to normalise. It is taken as no rotation, so both ends
    // are the same here.
    EXPECT_EQ(Slerp(glm::quat(0, 0, 0, 0), glm::quat(1, 0, 0, 0), 0.5f), glm::quat(1, 0, 0, 0));

    // Length and direction blend separately: halfway between 2 and 4 is 3, and the direction lies
    // at 45 degrees, where x equals z.
    const glm::vec3 v = Slerp(glm::vec3(2, 0, 0), glm::vec3(0, 0, 4), 0.5f);
    EXPECT_NEAR(glm::length(v), 3.0f, 1e-5f);
    EXPECT_NEAR(v.x, v.z, 1e-5f);
}

// Animation keys slerp through arcs worked out once; a pose that differs in the last bit would
// move bones, their colliders and so replays, so the arc must give Slerp's very bits.
TEST(Slerp, ArcBetweenFixedEndsGivesSlerpsBits) {
    const glm::quat yaw = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    const glm::quat tilt = glm::angleAxis(glm::radians(-75.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    struct Case {
        glm::quat from;
        glm::quat to;
    };
    const Case cases[] = {
        {glm::quat(1, 0, 0, 0), yaw},
        {yaw, tilt},
        {tilt, -yaw},                                            // the other hemisphere
        {yaw, glm::normalize(yaw + glm::quat(0, 1e-5f, 0, 0))},  // close ends blend linearly
        {glm::quat(0.5f, 0.0f, 0.5f, 0.0f), tilt * 3.0f},        // not unit length
        {glm::quat(0, 0, 0, 0), yaw},                            // zero counts as no rotation
    };
    for (const Case& c : cases) {
        const SlerpArc arc = SlerpArc::Between(c.from, c.to);
        // Values below 0 and above 1 are included so that the arc has to clamp t just as Slerp
        // does.
        for (const float t : {-0.5f, 0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f, 2.0f}) {
            const glm::quat expected = Slerp(c.from, c.to, t);
            const glm::quat got = arc.At(t);
            // Compares the bytes because == would let 0 and -0 pass as equal.
            EXPECT_TRUE(std::memcmp(&expected, &got, sizeof got) == 0)
                << "t " << t << ": " << got.w << " " << got.x << " " << got.y << " " << got.z
                << " instead of " << expected.w << " " << expected.x << " " << expected.y << " "
                << expected.z;
        }
    }
}

TEST(ScalarHelpers, AnglesLerpsAndSteps) {
    EXPECT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    // 540 is one full turn plus 180; a half turn comes out as +180, not -180.
    EXPECT_EQ(DeltaAngle(0.0f, 540.0f), 180.0f);
    // The result is not wrapped back: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 50 exceeds the 20 degrees left, so the target itself is returned, as 10 and not
    // as 370.
    EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_EQ(MoveTowards(8.0f, 10.0f, 5.0f), 10.0f);
    EXPECT_EQ(MoveTowards(10.0f, 0.0f, 2.5f), 7.5f);
    EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), glm::vec3(0, 0, 4));
    EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Equal ends leave no range to divide by, and the answer is 0.
    EXPECT_EQ(InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_EQ(Clamp01(-3.0f), 0.0f);
}

TEST(Twister, DrawsTheStandardEngineNumbersInLessMemory) {
    for (const std::uint32_t seed : {1u, 5489u, 2654435762u}) {
        std::mt19937 standard(seed);
        Twister compact(seed);
        std::uniform_real_distribution<float> spread(-3.0f, 7.0f);
        // Each round takes raw numbers and floats from both engines in step, so a single extra or
        // missing draw would shift what follows. 2000 rounds run through the 624-word state
        // several times, so its renewal is covered too.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(compact(), standard()) << "seed " << seed << ", draw " << i;
            ASSERT_EQ(spread(compact), spread(standard)) << "seed " << seed << ", draw " << i;
        }
    }
    EXPECT_LE(sizeof(Twister), sizeof(std::mt19937));
    // 624 four-byte words take 2496 bytes. The limit leaves room for an index but not for
    // eight-byte words.
    EXPECT_LT(sizeof(Twister), 2600u);
}

TEST(HSVToRGB, StandardConversionWithoutClamping) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // Hue runs from 0 to 1 and wraps, so 1 is red again. For 0.5, 0.5, 0.5 the weakest channel is
    // 0.5 * (1 - 0.5) = 0.25. A value of 2 gives channels of 2, since nothing is cut off at 1.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},           {1.0f / 3.0f, 1.0f, 1.0f, {0, 1, 0, 1}},
        {2.0f / 3.0f, 1.0f, 1.0f, {0, 0, 1, 1}},    {0.0f, 0.0f, 1.0f, {1, 1, 1, 1}},
        {0.5f, 0.5f, 0.5f, {0.25f, 0.5f, 0.5f, 1}}, {1.0f, 1.0f, 1.0f, {1, 0, 0, 1}},
        {1.0f / 6.0f, 1.0f, 2.0f, {2, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        const Color got = HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_EQ(got.a, 1.0f);
    }
}

}  // namespace
}  // namespace zr
