// The connection watcher on the stepped clock: online frames, offline spans and their timer.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/HeadlessDevice.h"
#include "shell/ConnectionChecker.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

// Puts a ConnectionChecker beside a simulated device and counts its two events. The device starts
// out unreachable, so a test that leaves internetReachable alone is offline from the first frame.
class ConnectionCheckerTest : public ::testing::Test {
  protected:
    // Quarter-second frames add up exactly.
    ConnectionCheckerTest() : t(0.25f) {
        device = &t.world.AddSystem<HeadlessDevice>();
        checker = &t.world.CreateGameObject("Checker").AddComponent<ConnectionChecker>();
        checker->onConnection.AddListener([this] { ++online; });
        checker->onNoConnection.AddListener([this] { ++offline; });
    }

    TestWorld t;
    HeadlessDevice* device = nullptr;
    ConnectionChecker* checker = nullptr;
    int online = 0;
    int offline = 0;
};

TEST_F(ConnectionCheckerTest, PublishesItselfAndRunsOnConnectionEveryOnlineFrame) {
    EXPECT_EQ(ConnectionChecker::instance.Get(), checker);
    device->internetReachable = true;
    t.Step(5);
    EXPECT_TRUE(checker->connection);
    EXPECT_EQ(online, 5);
    EXPECT_EQ(offline, 0);
}

TEST_F(ConnectionCheckerTest, OfflineFor65SecondsWarnsAt30And60) {
    // 119 frames of 0.25 s make 29.75 s, one frame short of the warning.
    t.Step(119);
    EXPECT_FALSE(checker->connection);
    EXPECT_EQ(offline, 0);
    t.Step();  // 30 s
    EXPECT_EQ(offline, 1);
    // The next warning takes another full 120 frames; it does not repeat on each frame past 30 s.
    t.Step(119);
    EXPECT_EQ(offline, 1);
    t.Step();  // 60 s
    EXPECT_EQ(offline, 2);
    t.Step(20);  // 65 s
    EXPECT_EQ(offline, 2);
    EXPECT_EQ(online, 0);
}

TEST_F(ConnectionCheckerTest, OneOnlineFrameRestartsTheOfflineTimer) {
    t.Step(100);
    device->internetReachable = true;
    t.Step();
    device->internetReachable = false;
    // 25 s had passed before the online frame. Had they been kept, the warning would come 20
    // frames into this stretch.
    t.Step(119);
    EXPECT_EQ(offline, 0);
    EXPECT_EQ(online, 1);
    t.Step();
    EXPECT_EQ(offline, 1);
}

TEST_F(ConnectionCheckerTest, TheTimerCountsScaledTime) {
    t.world.time.timeScale = 0.5f;
    // At half speed a frame adds 0.125 s, so 30 s take 240 frames.
    t.Step(239);
    EXPECT_EQ(offline, 0);
    t.Step();
    EXPECT_EQ(offline, 1);
}

}  // namespace
}  // namespace zr::test
