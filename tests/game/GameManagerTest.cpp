// The game manager: car controls, cameras, level analytics, the first winner's money and the
// haptic gate, in a booted shell.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/analytics/AnalyticsPayload.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "shell/panels/PanelsFixture.h"
#include "tools/BusSystem.h"

namespace zr::test {
namespace {

// Records the camera requests on the bus while alive.
struct CameraRequests {
    // The bus is static and outlives a test, so the destructor has to take this object off it
    // again. Tests declare the recorder before the shell, so that it hears requests made during
    // boot and is still alive while the shell is torn down.
    CameraRequests() { BusSystem::OnChangeCameraType.Subscribe(this, &CameraRequests::On); }
    ~CameraRequests() { BusSystem::OnChangeCameraType.Unsubscribe(this, &CameraRequests::On); }
    void On(PlayerCameraTypes type, float duration) { requests.emplace_back(type, duration); }
    std::vector<std::pair<PlayerCameraTypes, float>> requests;
};

using Requests = std::vector<std::pair<PlayerCameraTypes, float>>;

// Boots, sets the save record as start-up left it, then enters the game scene.
void BootWith(PanelsShell& shell, int level, int levelStarts, int moneys) {
    // The order matters: the record is changed after Boot, so that start-up cannot replace the
    // values, and before scene 1 is entered, so that the game scene's objects start from them. The
    // two extra frames let those objects settle before a test looks.
    shell.Boot();
    shell.Record().level = level;
    shell.Record().levelStarts = levelStarts;
    shell.Record().moneys = moneys;
    shell.StepUntilScene(1);
    shell.t.Step(2);
}

// Copies the matching records in the order they were logged. The result is empty when nothing
// matches, which is why tests assert the size before they index into it.
std::vector<AnalyticsRecord> Named(const ShellWorld& shell, AnalyticsKind kind,
                                   const std::string& name) {
    std::vector<AnalyticsRecord> found;
    for (const AnalyticsRecord& r : shell.analytics->OfKind(kind)) {
        if (r.name == name) found.push_back(r);
    }
    return found;
}

TEST(GameManager, EachLoadStopsTheCarResetsTheKillCounterAndShowsTheMenuCamera) {
    CameraRequests cameras;
    PanelsShell shell;
    BootWith(shell, 0, 0, 0);
    // The whole list is compared, so a second request during boot would fail here too.
    EXPECT_EQ(cameras.requests, (Requests{{PlayerCameraTypes::Menu, 0.75f}}));

    SA::StartGame(true);
    EXPECT_TRUE(shell.Car().SwerveSettings.CanSwerve);
    EXPECT_TRUE(shell.Car().MoveForwardSettings.CanMoveForward);
    // A leftover count that the reload has to bring back to 0.
    shell.Record().deathZombie = 12;
    SA::EndGame(false, 0, false, true);
    // Left on, as if the car had been stopped by nothing but the new load.
    shell.Car().SwerveSettings.CanSwerve = true;
    // Requests the load; StepThroughReload then runs the frames it needs.
    SA::ReloadScene(1);
    shell.StepThroughReload();

    EXPECT_FALSE(shell.Car().SwerveSettings.CanSwerve);
    EXPECT_FALSE(shell.Car().MoveForwardSettings.CanMoveForward);
    EXPECT_EQ(shell.Record().deathZombie, 0);
    EXPECT_EQ(cameras.requests.back(), std::make_pair(PlayerCameraTypes::Menu, 0.75f));
    // The new manager handles the next session exactly once.
    cameras.requests.clear();
    // If the old scene's manager were still subscribed, this start would be handled twice and the
    // list would hold two Player requests.
    SA::StartGame(true);
    EXPECT_EQ(cameras.requests, (Requests{{PlayerCameraTypes::Player, 1.0f}}));
}

TEST(GameManager, ASessionIsReportedWithTheSpawnersNumbersAndDrivesTheCarWhileItRuns) {
    CameraRequests cameras;
    PanelsShell shell;
    BootWith(shell, 2, 2, 0);  // the third level, started twice before
    LevelSpawnManager& spawner = *LevelSpawnManager::scr.Get();
    // Numbers that differ from the saved level, to show which source a field comes from: levelName
    // 5 is reported as it is, loops 1 as level_loop 2, and the zero-based level 2 as level_number
    // 3.
    spawner.levelName = 5;
    spawner.loops = 1;
    cameras.requests.clear();

    SA::StartGame(true);
    // The start itself is counted before it is reported, so level_count below is 3 and not the 2
    // that was saved.
    EXPECT_EQ(shell.Record().levelStarts, 3);
    const auto starts = Named(shell, AnalyticsKind::AppEvent, "levelStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].parameters, (AnalyticsPayload{{"level_number", 3},
                                                      {"level_name", 5},
                                                      {"level_count", 3},
                                                      {"level_loop", 2},
                                                      {"level_random", "False"},
                                                      {"level_type", "normal"}}));
    // The same start also goes out as a progression event, whose name carries the level number
    // padded to four digits, and as a publisher event.
    EXPECT_EQ(Named(shell, AnalyticsKind::Progression, "levelStart_0003").size(), 1u);
    auto publisher = shell.analytics->OfKind(AnalyticsKind::PublisherLevel);
    ASSERT_EQ(publisher.size(), 1u);
    EXPECT_EQ(publisher[0].status, ProgressionStatus::Start);
    EXPECT_EQ(publisher[0].parameters, (AnalyticsPayload{{"level_number", 3}}));
    EXPECT_EQ(cameras.requests, (Requests{{PlayerCameraTypes::Player, 1.0f}}));
    EXPECT_TRUE(shell.Car().SwerveSettings.CanSwerve);
    EXPECT_TRUE(shell.Car().MoveForwardSettings.CanMoveForward);

    // The first argument is the win flag, so this session is lost.
    SA::EndGame(false, 0, false, true);
    const auto ends = Named(shell, AnalyticsKind::AppEvent, "levelFinish");
    ASSERT_EQ(ends.size(), 1u);
    // Keys are compared as a list, which also fixes their order. The values of interest are
    // checked one by one below, so the elapsed time needs no exact figure.
    std::vector<std::string> keys;
    for (const auto& [key, value] : ends[0].parameters)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "level_count",
                                              "level_loop", "result", "continue", "level_random",
                                              "level_type", "progress", "time"}));
    EXPECT_EQ(*ends[0].parameters.Find("level_count"), AnalyticsValue(3));  // not raised again
    EXPECT_EQ(*ends[0].parameters.Find("result"), AnalyticsValue("lose"));
    // A lost session ended this way still reports full progress.
    EXPECT_EQ(*ends[0].parameters.Find("progress"), AnalyticsValue(100));
    EXPECT_EQ(Named(shell, AnalyticsKind::Progression, "levelFail_0003").size(), 1u);
    // Fetched again so that the list includes the event of the loss, after the one of the start.
    publisher = shell.analytics->OfKind(AnalyticsKind::PublisherLevel);
    ASSERT_EQ(publisher.size(), 2u);
    EXPECT_EQ(publisher[1].status, ProgressionStatus::Fail);
    EXPECT_FALSE(shell.Car().SwerveSettings.CanSwerve);
    EXPECT_FALSE(shell.Car().MoveForwardSettings.CanMoveForward);
    // After a loss the driving camera stays.
    EXPECT_EQ(cameras.requests, (Requests{{PlayerCameraTypes::Player, 1.0f}}));
}

TEST(GameManager, AWinAsksForTheEndCameraAndIsReportedAsComplete) {
    CameraRequests cameras;
    PanelsShell shell;
    BootWith(shell, 0, 0, 0);
    SA::StartGame(true);
    SA::EndGame(true, 0, false, true);
    // Only the last request counts here; the menu and driving cameras were asked for before it.
    EXPECT_EQ(cameras.requests.back(), std::make_pair(PlayerCameraTypes::End, 0.75f));
    // Level 0 is reported as 0001: the number belongs to the level just won.
    EXPECT_EQ(Named(shell, AnalyticsKind::Progression, "levelComplete_0001").size(), 1u);
    const auto ends = Named(shell, AnalyticsKind::AppEvent, "levelFinish");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(*ends[0].parameters.Find("result"), AnalyticsValue("win"));
    EXPECT_EQ(shell.analytics->OfKind(AnalyticsKind::PublisherLevel).back().status,
              ProgressionStatus::Complete);
}

// One case for FirstWinMoney. The level is zero-based, so 0 is the first level.
struct TopUp {
    const char* name;
    int level;
    int moneys;
    bool win;
    int moneysAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const TopUp& c, std::ostream* out) {
    *out << c.name;
}

class FirstWinMoney : public ::testing::TestWithParam<TopUp> {};

TEST_P(FirstWinMoney, OnlyAFirstWinnerBelowTheTutorialMoneyIsToppedUp) {
    const TopUp& c = GetParam();
    PanelsShell shell;
    BootWith(shell, c.level, 0, c.moneys);
    SA::StartGame(true);
    SA::EndGame(c.win, 0, false, true);
    EXPECT_EQ(SA::GetMoneys(), c.moneysAfter);
    // A changed balance must also have reached the disk. The file is loaded afresh here, because
    // the record in memory would look right even if nobody had saved it.
    if (c.moneysAfter != c.moneys) {
        EXPECT_EQ(SaveFile(SA::Hide::savePath).Load().record.moneys, c.moneysAfter);
    }
}

// The first row meets all conditions and goes from 50 to 117. Each of the others breaks one:
// enough money already, a later level, a loss.
INSTANTIATE_TEST_SUITE_P(GameManager, FirstWinMoney,
                         ::testing::Values(TopUp{"PoorFirstWinner", 0, 50, true, 117},
                                           TopUp{"RichFirstWinner", 0, 200, true, 200},
                                           TopUp{"LaterWinner", 1, 50, true, 50},
                                           TopUp{"FirstLoser", 0, 50, false, 50}),
                         [](const auto& info) { return info.param.name; });

TEST(GameManager, TutorialStepsAreReportedAsCustomEvents) {
    PanelsShell shell;
    // Level 1 in the save is the second level, hence level_number 2 in the event.
    BootWith(shell, 1, 0, 0);
    // The static instance belongs to the game scene, so this works only after BootWith has entered
    // it.
    GameManager::instance->EventTutorial("swerve");
    const auto design = Named(shell, AnalyticsKind::Design, "tutorial");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0].parameters,
              (AnalyticsPayload{{"level_number", 2}, {"step_name", "swerve"}}));
    // One call reaches two channels, the design event above and this app event.
    EXPECT_EQ(Named(shell, AnalyticsKind::AppEvent, "tutorial").size(), 1u);
}

TEST(GameManager, HapticGateReopensAfterATenthOfASecondOfGameTime) {
    PanelsShell shell;
    // Two frames of 0.05 s make up the tenth of a second the gate stays closed.
    shell.t.dt = 0.05f;
    // Counts what actually reached the device, so a dropped request leaves the number as it was.
    const auto played = [&] { return shell.device->haptics.size(); };
    shell.Boot();
    SA::PlayHaptic(HapticTypes::LightImpact);  // closed at launch, and no manager reopens it here
    EXPECT_EQ(played(), 0u);
    shell.StepUntilScene(1);
    // 0.15 s of game time in the scene, enough for the manager to open the gate for the first
    // time.
    shell.t.Step(3);
    // Asserted because the counts below mean nothing if the gate is still closed.
    ASSERT_TRUE(GameManager::canPlayHaptic);

    SA::PlayHaptic(HapticTypes::LightImpact);
    EXPECT_EQ(played(), 1u);
    shell.t.Step();
    SA::PlayHaptic(HapticTypes::LightImpact);  // 0.05 s later: dropped
    EXPECT_EQ(played(), 1u);
    shell.t.Step();
    SA::PlayHaptic(HapticTypes::LightImpact);  // 0.1 s since the first
    EXPECT_EQ(played(), 2u);

    // The haptic just played has closed the gate again. Ten frames at time scale 0 add no game
    // time, so it cannot reopen.
    shell.t.world.time.timeScale = 0.0f;  // a paused game keeps the gate closed
    shell.t.Step(10);
    EXPECT_FALSE(GameManager::canPlayHaptic);
    shell.t.world.time.timeScale = 1.0f;
    // 2 * 0.05 s of running time complete the wait that the pause held up.
    shell.t.Step(2);
    EXPECT_TRUE(GameManager::canPlayHaptic);
}

// A scene without spawner and registry: the manager logs what it misses and carries on.
void ManagerOnlyScene(World& world) {
    // The fade overlay is the only other thing built here, so every lookup of a spawner or of
    // settings comes back with nothing.
    world.CreateGameObject("Game").AddComponent<GameManager>();
    BuildFadeOverlay(world);
}

TEST(GameManager, WithoutSpawnerOrSettingsItWarnsAndReportsTheSavedLevel) {
    // The scene builder is passed to the shell and takes the place of the full game scene.
    ShellWorld shell("", ManagerOnlyScene);
    shell.BootToGame();
    shell.t.Step(2);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "found no CarSettings"));
    // The missing pieces are met while a session starts and ends, so a whole one is played before
    // looking for the other two warnings.
    SA::StartGame(false);
    SA::EndGame(true, 0, false, false);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "found no level spawner"));
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "found no UpgradeSettings"));
    // Without a spawner the number comes from the saved level: 0 is reported as 0001.
    EXPECT_EQ(Named(shell, AnalyticsKind::Progression, "levelStart_0001").size(), 1u);
    // The win still moves the save on to the next level.
    EXPECT_EQ(SA::GetLevel(), 1);
}

}  // namespace
}  // namespace zr::test
