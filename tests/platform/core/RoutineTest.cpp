/*
 * Exercises coroutines run by a component: waits in scaled and real time, per-frame waits, nested
 * routines, the ways of stopping them, and delayed calls. Timers appends to its event list as its
 * routines progress, and the tests step the fixture's world and compare that list at frames just
 * before and just after a wait should end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace zr {
namespace {

class Timers : public Component {
  public:
    std::vector<std::string> events;
    Routine Scaled(double seconds) {
        co_await WaitSeconds(seconds);
        events.push_back("scaled");
    }
    Routine Real(double seconds) {
        co_await WaitRealSeconds(seconds);
        events.push_back("real");
    }
    Routine Frames() {
        events.push_back("frame0");
        co_await NextFrame();
        events.push_back("frame1");
        co_await NextFrame();
        events.push_back("frame2");
    }
    Routine Outer() {
        events.push_back("outer-begin");
        // Suspends Outer until the inner routine has run to its end, so "real" always lands
        // between the two outer events.
        co_await Real(0.1);
        events.push_back("outer-end");
    }
    void Ping() { events.push_back("ping"); }
};

struct RoutineTest : ::testing::Test {
    // With 0.05 s per step, a wait of 0.2 s ends on the fourth step and one of 0.1 s on the
    // second.
    test::TestWorld t{0.05f};
    Timers& timers = t.world.CreateGameObject("timers").AddComponent<Timers>();
};

TEST_F(RoutineTest, RealTimeWaitsRunWhileTheGameIsPausedAndScaledWaitsDoNot) {
    t.world.time.timeScale = 0.0f;
    timers.StartRoutine(timers.Scaled(0.2));
    timers.StartRoutine(timers.Real(0.2));
    // 3 x 0.05 = 0.15 s, one step short of the wait.
    t.Step(3);
    EXPECT_TRUE(timers.events.empty());
    t.Step();
    EXPECT_EQ(timers.events, std::vector<std::string>{"real"});
    t.Step(100);
    EXPECT_EQ(timers.events, std::vector<std::string>{"real"});
    t.world.time.timeScale = 1.0f;
    // All four steps are needed again, since the paused frames added nothing to the scaled wait.
    t.Step(4);
    EXPECT_EQ(timers.events, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameStartingWithTheNextOne) {
    timers.StartRoutine(timers.Frames());
    EXPECT_EQ(timers.events, std::vector<std::string>{"frame0"}) << "runs to its first wait";
    t.Step();
    EXPECT_EQ(timers.events.size(), 2u);
    t.Step();
    EXPECT_EQ(timers.events.back(), "frame2");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    timers.StartRoutine(timers.Outer());
    t.Step(1);
    EXPECT_EQ(timers.events, std::vector<std::string>{"outer-begin"});
    t.Step(1);
    EXPECT_EQ(timers.events, (std::vector<std::string>{"outer-begin", "real", "outer-end"}));
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
    const RoutineHandle handle = timers.StartRoutine(timers.Scaled(0.1));
    timers.StopRoutine(handle);
    timers.StopRoutine(handle);  // stopping twice is harmless
    t.Step(5);
    EXPECT_TRUE(timers.events.empty());

    timers.StartRoutine(timers.Scaled(0.1));
    // Off and on with no step between, so only the deactivation itself can have ended the routine.
    timers.GetGameObject().SetActive(false);
    timers.GetGameObject().SetActive(true);
    t.Step(5);
    EXPECT_TRUE(timers.events.empty()) << "deactivation stops routines for good";

    timers.StartRoutine(timers.Real(0.1));
    EXPECT_EQ(t.world.routines.RunningCount(), 1);
    // Drops the routine at once, without a step. The fixture's timers reference dangles from here
    // on, so only the world may be used.
    t.world.DestroyImmediate(timers.GetGameObject());
    EXPECT_EQ(t.world.routines.RunningCount(), 0);
    t.Step(5);
}

TEST_F(RoutineTest, InvokeCallsTheOperationAfterTheDelay) {
    timers.Invoke(&Timers::Ping, 0.1f);
    t.Step(1);
    EXPECT_TRUE(timers.events.empty());
    t.Step(1);
    EXPECT_EQ(timers.events, std::vector<std::string>{"ping"});
}

}  // namespace
}  // namespace zr
