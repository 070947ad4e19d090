// The whole shell as the app runs it: boot, play, win, reload, and a restart of the app.

#include <gtest/gtest.h>

#include <fstream>

#include "content/GameContent.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "shell/SA.h"
#include "shell/SaveFile.h"
#include "shell/session/ShellFixture.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

// One app run on `data`: boots the game, wins `wins` sessions, reloading after each.
int RunApp(const std::filesystem::path& data, int wins) {
    // A new world stands for a new launch. Callers pass the same folder each time, and the saved
    // level travels in it.
    TestWorld app;
    app.world.dataFolder = data;
    RegisterGameContent(app.world, AppOptions{.headless = true});
    app.StepSeconds(1.0f);
    EXPECT_EQ(app.world.scenes.ActiveBuildIndex(), 1);
    // Read once the game scene is up and before any win, so it is the level this launch started
    // with.
    const int levelAtLaunch = SA::GetLevel();
    for (int i = 0; i < wins; ++i) {
        // A start is ignored while a session is running. The loop can start again after each
        // reload because EndGame has cleared the session flag.
        SA::StartGame(true);
        app.Step();
        SA::EndGame(true, 0, false, true);
        SA::ReloadScene(1);
        // Covers the fade to black and the scene change, so the next round starts in the new
        // scene.
        app.StepSeconds(1.0f);
        EXPECT_EQ(app.world.scenes.ActiveBuildIndex(), 1);
    }
    EXPECT_EQ(app.log.Count(LogLevel::Error), 0);
    return levelAtLaunch;
}

TEST(SessionRestart, LevelCounterSurvivesARestartOfTheApp) {
    TempFolder data;
    // The expected values are levels at launch: 0, then 2 after two wins, then 3 after one more.
    // The last run wins nothing and only reads.
    EXPECT_EQ(RunApp(data.Path(), 2), 0);
    EXPECT_EQ(RunApp(data.Path(), 1), 2);
    EXPECT_EQ(RunApp(data.Path(), 0), 3);
}

TEST(SessionRestart, SaveSwitchedOffNeitherReadsNorWritesTheFile) {
    TempFolder data;
    SaveData stored;
    stored.level = 5;
    ASSERT_TRUE(SaveFile(data.Path() / "save.data").Write(stored));
    // The last argument turns saving off. The stored level 5 must then be neither loaded (the
    // level starts at 0) nor overwritten by the win that follows.
    ShellWorld shell(LoadSettingsJson(0, 0, 0.375f, false), BareGameScene);
    shell.t.world.dataFolder = data.Path();
    shell.BootToGame();
    EXPECT_EQ(SA::GetLevel(), 0);
    SA::EndGame(true, 0, true, false);
    EXPECT_EQ(SA::GetLevel(), 1);
    EXPECT_EQ(SaveFile(data.Path() / "save.data").Load().record.level, 5);
}

TEST(SessionRestart, UnreadableSaveStartsFreshAndKeepsTheFile) {
    TempFolder data;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // shell boots.
    std::ofstream(data.Path() / "save.data") << "not a save record";
    ShellWorld shell("", BareGameScene);
    shell.t.world.dataFolder = data.Path();
    shell.BootToGame();
    EXPECT_EQ(shell.Scene(), 1);
    EXPECT_EQ(SA::GetLevel(), 0);
    // A new record is not all zeros; this index starts at 1.
    EXPECT_EQ(SA::GetIncomeUpgradeIndex(), 1);
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        keptAside += entry.path().filename().string().rfind("save.data.corrupt", 0) == 0;
    // Counts names that begin with the prefix, whatever follows it. One match means the unreadable
    // file was kept exactly once.
    EXPECT_EQ(keptAside, 1);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Error, "save"));
}

}  // namespace
}  // namespace zr::test
