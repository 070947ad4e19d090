#include <gtest/gtest.h>

#include "content/GhostCar.h"

namespace zr {
namespace {

// The ghost sits between the samples either side of the level time, turns the short way
// round through +-pi, and is gone past the last sample.
TEST(GhostCarTest, PoseFollowsThePathBetweenSamples) {
    const std::vector<GhostPose> path = {
        {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 2.0f, 3.0f}, {3.0f, 1.0f, 4.0f, -3.0f}};
    struct Case {
        double seconds;
        bool shown;
        GhostPose expected;
    };
    const float wrap = -3.0f + 6.2831853f;  // from 3 to -3 is 0.28 forwards, not 6 back
    const Case cases[] = {
        {0.0, true, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0.05, true, {0.5f, 0.0f, 1.0f, 1.5f}},
        {0.15, true, {2.0f, 0.5f, 3.0f, 3.0f + (wrap - 3.0f) * 0.5f}},
        {0.21, false, {}},
        {-0.1, false, {}},
    };
    for (const Case& c : cases) {
        GhostPose pose;
        ASSERT_EQ(GhostCar::PoseAt(path, c.seconds, pose), c.shown) << c.seconds;
        if (!c.shown) continue;
        EXPECT_NEAR(pose.x, c.expected.x, 1e-4f) << c.seconds;
        EXPECT_NEAR(pose.y, c.expected.y, 1e-4f) << c.seconds;
        EXPECT_NEAR(pose.z, c.expected.z, 1e-4f) << c.seconds;
        EXPECT_NEAR(pose.yaw, c.expected.yaw, 1e-4f) << c.seconds;
    }
    GhostPose pose;
    EXPECT_FALSE(GhostCar::PoseAt({}, 0.0, pose));
}

}  // namespace
}  // namespace zr
