#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/AutoplayHand.h"

namespace zr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the hand steers for over `frames` frames of a plan that jumps from 0 to 2 at frame 10.
std::vector<float> Drive(std::uint32_t seed, int level, int attempt, int frames = 600) {
    AutoplayHand hand;
    hand.BeginAttempt(seed, level, attempt);
    std::vector<float> aims;
    for (int frame = 0; frame < frames; ++frame)
        aims.push_back(hand.Aim(frame < 10 ? 0.0f : 2.0f, 3.5f, kFrame));
    return aims;
}

float Deviation(const std::vector<float>& aims, float planned, int from) {
    float sum = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(from); i < aims.size(); ++i)
        sum += (aims[i] - planned) * (aims[i] - planned);
    return std::sqrt(sum / static_cast<float>(aims.size() - static_cast<std::size_t>(from)));
}

// An attempt repeats exactly from its seed, level and attempt number, while each of those
// changes how it drives; the plan reaches the finger only after the attempt's reaction time.
TEST(AutoplayHand, EachAttemptDrivesItsOwnWayAndRepeatsExactly) {
    EXPECT_EQ(Drive(1, 30, 1), Drive(1, 30, 1));
    EXPECT_NE(Drive(1, 30, 1), Drive(1, 30, 2));
    EXPECT_NE(Drive(1, 30, 1), Drive(2, 30, 1));
    EXPECT_NE(Drive(1, 30, 1), Drive(1, 31, 1));

    AutoplayHand hand;
    hand.BeginAttempt(5, 12, 1);
    const int delay = static_cast<int>(std::lround(hand.ReactionSeconds() / kFrame));
    ASSERT_GT(delay, 0);
    ASSERT_LE(delay, AutoplayHand::kMaxDelayFrames);
    for (int frame = 0; frame < 10 + delay + 30; ++frame) {
        const float aim = hand.Aim(frame < 10 ? -3.0f : 3.0f, 3.5f, kFrame);
        // The error is far smaller than the jump, and the aim never leaves the road.
        EXPECT_EQ(aim > 0.0f, frame >= 10 + delay) << "frame " << frame;
        EXPECT_LE(std::abs(aim), 3.5f);
    }
}

// Retries are steadier: the error strays less and the reaction is quicker, and a first try
// strays by about its spread (neither a perfect line nor a random walk off the road).
TEST(AutoplayHand, RetriesAreSteadierThanFirstTries) {
    float first = 0.0f;
    float third = 0.0f;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        first += Deviation(Drive(seed, 20, 1, 3000), 2.0f, 100) / 20.0f;
        third += Deviation(Drive(seed, 20, 3, 3000), 2.0f, 100) / 20.0f;
        AutoplayHand a;
        AutoplayHand c;
        a.BeginAttempt(seed, 20, 1);
        c.BeginAttempt(seed, 20, 3);
        EXPECT_LT(c.ReactionSeconds(), a.ReactionSeconds());
        EXPECT_LT(c.ErrorSpread(), a.ErrorSpread());
    }
    AutoplayHand hand;
    hand.BeginAttempt(1, 20, 1);
    EXPECT_GT(first, 0.3f * hand.ErrorSpread());
    EXPECT_LT(first, 1.5f * hand.ErrorSpread());
    EXPECT_LT(third, 0.5f * first);
}

}  // namespace
}  // namespace zr
