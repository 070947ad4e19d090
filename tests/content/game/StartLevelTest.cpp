#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/AutoplayBot.h"
#include "content/AutoplayReport.h"
#include "content/GameContent.h"
#include "content/StartLevel.h"
#include "platform/math/Random.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "world/LevelSpawnManager.h"

namespace zr {
namespace {

TEST(StartLevel, RefusesLevelsBeforeTheFirst) {
    for (const int level : {0, -1, -45}) {
        EXPECT_NE(CheckStartLevel(level), "") << level;
    }
    for (const int level : {1, 14, 45}) {
        EXPECT_EQ(CheckStartLevel(level), "") << level;
    }
}

// --level 6 --autoplay --report: the saved counter is set before the game scene spawns its
// template, and the attempt is written as one JSON line with what was played.
TEST(StartLevel, GameStartsAtTheLevelAndTheAttemptIsReported) {
    test::TestWorld t;
    Random::Seed(3);
    const auto file = t.data.Path() / "report.jsonl";
    RegisterGameContent(t.world, AppOptions{});
    StartAtLevel(t.world, 6);
    InstallAutoplayBot(t.world, t.input);
    ASSERT_TRUE(InstallAutoplayReport(t.world, file.string()));
    auto* bot = t.world.FindFirst<AutoplayBot>();

    bool spawnedSix = false;
    for (int frame = 0; frame < 60 * 120 && bot->wins + bot->losses == 0; ++frame) {
        t.Step();
        if (LevelSpawnManager::scr && LevelSpawnManager::scr->levelName == 6) spawnedSix = true;
    }
    EXPECT_TRUE(spawnedSix);
    std::ifstream in(file);
    std::string text;
    ASSERT_TRUE(std::getline(in, text));
    const auto line = nlohmann::json::parse(text);
    EXPECT_EQ(line["level"], 6);
    EXPECT_EQ(line["template"], 6);
    EXPECT_EQ(line["attempt"], 1);
    const bool won = line["result"] == "won";
    EXPECT_EQ(line["cause"] == "finished", won);
    EXPECT_EQ(SA::GetLevel(), won ? 6 : 5);
    EXPECT_GT(line["distance"].get<float>(), 100.0f);
    EXPECT_GT(line["kills"].get<int>(), 0);
    EXPECT_EQ(line["upgrades"]["Power"], 1);
    EXPECT_EQ(line["balance"].get<int>(), SA::GetMoneys());
}

// From a fresh save, level 34's later-loop hordes stop the car at the starting Power while its
// meter is full, so the level ends in the middle of a nitro double tap: the bot must lift its
// finger, or RETRY takes no tap and the run stands still on the fail screen.
TEST(StartLevel, BotRetriesWhenALevelEndsDuringItsDoubleTap) {
    test::TestWorld t;
    Random::Seed(3);
    RegisterGameContent(t.world, AppOptions{});
    StartAtLevel(t.world, 34);
    InstallAutoplayBot(t.world, t.input);
    auto* bot = t.world.FindFirst<AutoplayBot>();
    for (int frame = 0; frame < 60 * 60 && bot->losses == 0; ++frame)
        t.Step();
    ASSERT_EQ(bot->losses, 1);
    bool again = false;
    for (int frame = 0; frame < 60 * 10 && !again; ++frame) {
        t.Step();
        again = SA::IsGame();
    }
    EXPECT_TRUE(again) << "the second attempt never started";
}

TEST(StartLevel, AReportThatCannotBeWrittenIsRefused) {
    test::TestWorld t;
    EXPECT_FALSE(InstallAutoplayReport(t.world, (t.data.Path() / "no" / "such" / "r").string()));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace zr
