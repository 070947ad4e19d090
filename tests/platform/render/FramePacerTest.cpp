#include <gtest/gtest.h>

#include "platform/window/FramePacer.h"

namespace zr {
namespace {

using namespace std::chrono;
using Clock = FramePacer::Clock;

TEST(FramePacer, SleepsOutEachFrameAndForgivesLongStalls) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(50);  // 20 ms frames
    Clock::time_point now{};
    // Frames that take 5 ms each wait the remaining 15 ms.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Delay(now)), milliseconds(20));
    now += milliseconds(20) + milliseconds(5);
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Delay(now)), milliseconds(15));
    now += milliseconds(15);
    // A little late: no wait, and the next frame makes up for it (the average stays 50 fps).
    now += milliseconds(25);
    EXPECT_EQ(pacer.Delay(now), Clock::duration::zero());
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Delay(now)), milliseconds(15));
    now += milliseconds(15);
    // A stall of several frames does not make the following frames rush.
    now += milliseconds(200);
    EXPECT_EQ(pacer.Delay(now), Clock::duration::zero());
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Delay(now)), milliseconds(20));
}

TEST(FramePacer, NoTargetMeansNoWaiting) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(0);
    EXPECT_EQ(pacer.Delay(Clock::time_point{}), Clock::duration::zero());
    pacer.SetTargetFrameRate(-5);
    EXPECT_EQ(pacer.Delay(Clock::time_point{}), Clock::duration::zero());
}

}  // namespace
}  // namespace zr
