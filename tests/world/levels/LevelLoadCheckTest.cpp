/*
 * Feeds unusable level templates and environment settings to the game and checks that each is
 * reported as an error, with a fallback where one is expected. A template case runs through
 * CheckedSpawn, whose constructor builds a world, steps it once and leaves the spawner, the log
 * and the asset error count to be read. The settings cases spawn nothing and call the loader
 * directly on a file they have written.
 */
#include <gtest/gtest.h>

#include "content/LevelContent.h"
#include "world/EnvironmentManager.h"
#include "world/EnvironmentSettings.h"
#include "world/LevelSpawnManager.h"
#include "world/levels/LevelFixture.h"

// The game's checks on level templates and environment settings as they are loaded.

namespace zr {
namespace {

// The spawn text goes into the array as it stands, so an entry followed by another has to bring
// its own comma.
std::string Level(const std::string& spawns) {
    return R"({"$type": "LevelTemplate", "Paths": [[[0, 0, 0], [0, 0, 200]]], "Spawns": [)" +
           spawns + "]}";
}
const char* kFinish = R"({"Type": "FinishLine", "DistanceFromEnd": 30})";

// Spawns template 3 of three (1 and 2 playable) with the game's level content registered.
struct CheckedSpawn {
    // The files, the saved level and the components must all be in place before the single Step,
    // which makes the spawner choose. The saved counter starts at zero, so 2 selects template 3.
    explicit CheckedSpawn(const std::string& levelThree) {
        RegisterLevelContent(w.t.world);
        w.WriteLevel(1, Level(kFinish));
        w.WriteLevel(2, Level(kFinish));
        w.WriteLevel(3, levelThree);
        test::LevelWorld::SetSavedLevel(2);
        auto settings = std::make_shared<EnvironmentSettings>();
        for (auto& option : settings->EnvironmentOptions)
            option.Environment = {};
        GameObject& dressing = w.t.world.CreateGameObject("Environment");
        auto& environment = dressing.AddComponent<EnvironmentManager>();
        environment.environmentSettings = settings;
        GameObject& object = w.t.world.CreateGameObject("Level Spawner");
        auto& spawner = object.AddComponent<LevelSpawnManager>();
        spawner.levelCount = 3;
        spawner.environmentManager = &environment;
        w.t.Step();
        manager = &spawner;
    }
    test::LevelWorld w;
    // Points into the world held by w, so it is valid only as long as this object lives.
    LevelSpawnManager* manager = nullptr;
};

TEST(LevelChecks, UnplayableTemplatesFallBackToTheFirstWithTheReason) {
    struct Case {
        std::string levelThree;
        const char* reason;
    };
    // One such horde is accepted, as the next test shows. Six of them make 6 * 200 = 1200, so that
    // case is refused for its total and not for a single entry.
    const std::string horde = R"({"Type": "ZombieHorde", "Distance": 50, "Count": 200},)";
    // The number 4294967297 is 2^32 + 1 and would turn into a harmless 1 if it were cut to 32
    // bits, so the reason must quote it in full.
    const Case cases[] = {
        {Level(R"({"Type": "ZombieGroup", "Distance": 50})"), "could never end"},
        {Level(R"({"Type": "FinishLine", "Path": 3, "Distance": 50})"), "could never end"},
        {Level(std::string(R"({"Type": "ZombieGroup", "Distance": 50, "Count": 4294967297},)") +
               kFinish),
         "\"Count\" is number 4294967297"},
        {Level(std::string(R"({"Type": "ZombieHorde", "Distance": 50, "Count": 100000},)") +
               kFinish),
         "\"Count\" is number 100000"},
        {Level(std::string(R"({"Type": "ZombieGroup", "Distance": 50, "Radius": 1e30},)") +
               kFinish),
         "\"Radius\""},
        {Level(horde + horde + horde + horde + horde + horde + kFinish), "1200 zombies in all"},
        {Level(std::string(R"({"Type": "MovingObstacle", "Distance": 50, "LegDuration": 1e20},)") +
               kFinish),
         "\"LegDuration\""},
        {Level(std::string(
                   R"({"Type": "ZombieGroup", "Distance": 50, "CountPerLoop": 2147483647},)") +
               kFinish),
         "\"CountPerLoop\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelThree);
        // A new world for each case; its fixture resets the session's static state on both ends,
        // so no saved level or spawned level leaks into the next one.
        CheckedSpawn run(c.levelThree);
        EXPECT_TRUE(run.w.t.log.Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(run.w.t.log.Contains(LogLevel::Error, "Levels/Level 3 cannot be played"));
        EXPECT_EQ(run.manager->levelName, 1) << "falls back as a missing template does";
        ASSERT_TRUE(LevelSpawnManager::currentLevel);
        // Exactly one error is counted, so the fallback to template 1 adds none of its own.
        EXPECT_EQ(run.w.t.world.assets.ErrorCount(), 1);
    }
}

TEST(LevelChecks, PlayableTemplatePassesQuietly) {
    CheckedSpawn run(
        Level(std::string(R"({"Type": "ZombieHorde", "Distance": 50, "Count": 200},)") + kFinish));
    EXPECT_EQ(run.manager->levelName, 3);
    EXPECT_FALSE(run.w.t.log.Contains(LogLevel::Error, "cannot be played"));
    EXPECT_EQ(run.w.t.world.assets.ErrorCount(), 0);
}

TEST(EnvironmentChecks, SettingsThatCannotDressALevelAreReplacedByTheBuiltInOnes) {
    struct Case {
        const char* json;
        const char* reason;
        // False marks settings for which the test asks for the error alone and says nothing about
        // the values that come back.
        bool replaced;
    };
    const Case cases[] = {
        {R"({"IsActive": false})", "\"IsActive\" is false", true},
        {R"({"EnvironmentOptions": []})", "lists no environment", true},
        {R"({"ChangeEnvironmentPerLevel": 4294967297})", "4294967297", false},
        {R"({"ChangeEnvironmentPerLevel": 9})", "should lie from 3 to 5", false},
        {R"({"EnvironmentOptions": [{"PathIndex": -2}], "ChangeEnvironmentPerLevel": 1})",
         "PathIndex -2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        test::LevelWorld w;
        w.WriteAsset("EnvironmentSettings", c.json);
        const auto settings = LoadEnvironmentSettings(w.t.world);
        EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, c.reason));
        // The replaced settings must be usable as a whole: active, and with a filled list of
        // environments.
        if (c.replaced) {
            EXPECT_TRUE(settings->IsActive);
            EXPECT_EQ(settings->EnvironmentOptions.size(), 3u) << "the built-in environments";
        }
        EXPECT_GT(w.t.world.assets.ErrorCount(), 0);
    }
}

}  // namespace
}  // namespace zr
