// Analytics dispatch: what each operation sends to the SDKs and what it logs.

#include <gtest/gtest.h>

#include "shell/EventScript.h"
#include "shell/SA.h"
#include "shell/session/ShellFixture.h"

namespace zr::test {
namespace {

// Calls the static EventScript functions in a booted game scene and reads back what they left in
// two places: the in-memory analytics records and the log. The fixture empties both after booting,
// so a test sees only what its own calls added, and the index of a record is the order in which it
// was sent. The dispatcher, its debug switch and its level timer are shared through static
// members, so a test that changes the switch has to put it back.
class Events : public ::testing::Test {
  protected:
    Events() : shell("", BareGameScene) {
        shell.BootToGame();
        shell.analytics->records.clear();
        shell.t.log.Clear();
    }
    const std::vector<AnalyticsRecord>& Sent() const { return shell.analytics->records; }
    ShellWorld shell;
};

// The order of the entries matters: the logged text lists them in this order, one "key = value"
// line each.
const AnalyticsPayload kStart{{"level_number", 3},       {"level_name", 3},
                              {"level_count", 7},        {"level_loop", 1},
                              {"level_random", "False"}, {"level_type", "normal"}};

AnalyticsPayload EndPayload(const char* result) {
    return {{"level_number", 3}, {"result", result}, {"progress", 100}};
}

TEST_F(Events, LevelStartSendsBothEventsAndLogsThePayloadInOrder) {
    // The two overloads feed different channels: a payload becomes an app event, a plain string
    // becomes a progression event with status Start. One level start therefore needs both calls.
    EventScript::LevelStart(kStart);
    EventScript::LevelStart("levelStart_" + EventScript::FormatLevel(3));
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].kind, AnalyticsKind::AppEvent);
    EXPECT_EQ(Sent()[0].name, "levelStart");
    EXPECT_EQ(Sent()[0].parameters, kStart);
    EXPECT_FALSE(Sent()[0].valueToSum);
    EXPECT_EQ(Sent()[1].kind, AnalyticsKind::Progression);
    EXPECT_EQ(Sent()[1].status, ProgressionStatus::Start);
    EXPECT_EQ(Sent()[1].name, "levelStart_0003");
    const auto lines = shell.t.log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text,
              "level_start\nlevel_number = 3\nlevel_name = 3\nlevel_count = 7\n"
              "level_loop = 1\nlevel_random = False\nlevel_type = normal\n");
    EXPECT_EQ(lines[1].text, "levelStart_0003\n");
}

TEST_F(Events, LevelTimeIsWholeRealSecondsFromTheLastStart) {
    struct Case {
        float seconds;
        float timeScale;
        int reported;
    };
    // The fraction is cut off, not rounded: 12.9 s reports 12 and 0.5 s reports 0. The last case
    // stops game time with a scale of 0 and still expects 3, so the timer has to run on unscaled
    // time.
    for (const Case c : {Case{12.9f, 1.0f, 12}, Case{0.5f, 1.0f, 0}, Case{3.2f, 0.0f, 3}}) {
        shell.analytics->records.clear();
        // Undoes the scale set by the previous case, so the cases do not depend on their order.
        shell.t.world.time.timeScale = 1.0f;
        EventScript::LevelStart(kStart);
        // These five seconds must be dropped by the second start. If they were kept, the first
        // case would report 17 (5 + 12.9) instead of 12.
        shell.t.StepSeconds(5.0f);
        EventScript::LevelStart("levelStart_0003");  // restarts the timer
        shell.t.world.time.timeScale = c.timeScale;
        shell.t.StepSeconds(c.seconds);
        EventScript::LevelEnd(EndPayload("win"));
        shell.t.StepSeconds(1.0f);  // stopped: later frames do not count
        EXPECT_EQ(EventScript::StartCountLevelTime(false), EventScript::eventScript->_levelTime);
        const AnalyticsPayload& sent = Sent().back().parameters;
        ASSERT_NE(sent.Find("time"), nullptr);
        EXPECT_EQ(*sent.Find("time"), AnalyticsValue(c.reported)) << c.seconds << " s";
        EXPECT_EQ(std::prev(sent.end())->first, "time");  // added last
    }
}

TEST_F(Events, WinAndLossShareTheFinishEventAndDifferInProgression) {
    // No level start comes first, so ending a level must also work without one. Payload and
    // progression calls alternate: records 0 and 2 are the shared finish event, records 1 and 3
    // the win and the loss.
    EventScript::LevelEnd(EndPayload("win"));
    EventScript::LevelEnd(3, true);
    EventScript::LevelEnd(EndPayload("lose"));
    EventScript::LevelEnd(12345, false);
    ASSERT_EQ(Sent().size(), 4u);
    EXPECT_EQ(Sent()[0].name, "levelFinish");
    EXPECT_EQ(Sent()[2].name, "levelFinish");
    EXPECT_EQ(Sent()[1].name, "levelComplete_0003");
    EXPECT_EQ(Sent()[1].status, ProgressionStatus::Complete);
    EXPECT_EQ(Sent()[3].name, "levelFail_12345");
    EXPECT_EQ(Sent()[3].status, ProgressionStatus::Fail);
    EXPECT_TRUE(
        shell.t.log.Contains(LogLevel::Info, "level_finish\nlevel_number = 3\nresult = lose"));
}

TEST_F(Events, CustomEvents) {
    const AnalyticsPayload fields{{"level_number", 2}, {"step_name", "swerve"}};
    // One call with fields sends two records, first the design event and then the app event.
    EventScript::CustomEvent("tutorial", fields);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].kind, AnalyticsKind::Design);
    EXPECT_FALSE(Sent()[0].mergeFields);
    EXPECT_EQ(Sent()[0].parameters, fields);
    EXPECT_EQ(Sent()[1].kind, AnalyticsKind::AppEvent);
    EXPECT_EQ(Sent()[1].name, "tutorial");

    // Only the log is emptied here. The two earlier records stay, so a count that is still 2 means
    // the name alone sent nothing.
    shell.t.log.Clear();
    EventScript::CustomEvent("tutorial");  // a name alone is only logged
    EXPECT_EQ(Sent().size(), 2u);
    ASSERT_EQ(shell.t.log.Lines().size(), 1u);
    EXPECT_EQ(shell.t.log.Lines()[0].text, "tutorial\n");
}

TEST_F(Events, DebugOffLogsNothingAndSendsTheSame) {
    EventScript::debug = false;
    EventScript::LevelStart(kStart);
    EventScript::LevelEnd(3, false);
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_TRUE(shell.t.log.Lines().empty());
    // The switch is static and outlives the fixture. Left off, it would silence the log for later
    // tests in the same process that compare logged lines.
    EventScript::debug = true;
}

TEST_F(Events, OneDispatcherPerRun) {
    EventScript* live = EventScript::eventScript.Get();
    // The check follows without a step in between, so the second component must already have
    // turned itself off while it was being added, leaving the static pointer on the first.
    auto& second = shell.t.world.CreateGameObject("Extra").AddComponent<EventScript>();
    EXPECT_FALSE(second.IsEnabled());
    EXPECT_EQ(EventScript::eventScript.Get(), live);
}

TEST(EventScriptFormat, LevelNumbersHaveAtLeastFourDigits) {
    EXPECT_EQ(EventScript::FormatLevel(3), "0003");
    EXPECT_EQ(EventScript::FormatLevel(0), "0000");
    EXPECT_EQ(EventScript::FormatLevel(12345), "12345");
    // The minus sign does not count towards the four digits, so -3 gives five characters.
    EXPECT_EQ(EventScript::FormatLevel(-3), "-0003");
}

}  // namespace
}  // namespace zr::test
