/*
 * Checks which template the level spawner picks from the saved counter, and what it does when the
 * choice, the lists or the files are unusable. Every test writes its templates into a fresh world,
 * sets the saved level, builds a Spawner and then steps once; the pick happens in that step.
 * Results are read from the manager's fields, the name of the spawned level, the log and the fog
 * colour, which shows whether an environment was applied.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"
#include "world/EnvironmentManager.h"
#include "world/EnvironmentSettings.h"
#include "world/LevelSpawnManager.h"
#include "world/levels/LevelFixture.h"

namespace zr {
namespace {

// Builds the spawner and its environment without stepping, so a test can still change their fields
// before the first frame. Both pointers refer to components in the given world, which must outlive
// this object.
struct Spawner {
    explicit Spawner(test::LevelWorld& w, int levelCount, std::vector<int> tutorials = {}) {
        GameObject& object = w.t.world.CreateGameObject("Level Spawner");
        manager = &object.AddComponent<LevelSpawnManager>();
        manager->levelCount = levelCount;
        manager->tutorialLevels = std::move(tutorials);
        GameObject& dressing = w.t.world.CreateGameObject("Environment");
        environment = &dressing.AddComponent<EnvironmentManager>();
        environment->environmentSettings = std::make_shared<EnvironmentSettings>();
        for (auto& option : environment->environmentSettings->EnvironmentOptions)
            option.Environment = {};  // no scenery templates in this world
        manager->environmentManager = environment;
    }
    // Reads the static handle to the current level, which is empty when nothing was spawned; the
    // placeholder keeps that case comparable as text.
    std::string Spawned() const {
        GameObject* level = LevelSpawnManager::currentLevel.Get();
        return level ? level->GetName() : "(none)";
    }
    LevelSpawnManager* manager;
    EnvironmentManager* environment;
};

// The first three fields are the input, the last two the expected result.
struct ChoiceCase {
    int levelCount;
    std::vector<int> tutorials;
    int saved;
    int levelName;
    int loops;
};

TEST(LevelSelection, SavedCounterPicksTheTemplateAndCountsLoops) {
    // Past the first pass the rows follow one sum: the saved level less the number of tutorials,
    // divided by the number of templates left. The quotient is the loops and the remainder the
    // place in the list. For ten templates and saved 17, 15 / 8 gives 1 loop and remainder 7, the
    // eighth of 3..10, which is 10. With tutorials 1 and 7 of three templates and saved 3, 1 / 2
    // gives 0 loops and the second of 2 and 3.
    const ChoiceCase cases[] = {
        // Ten templates, two tutorials: the first pass in order, then 3..10 over and over.
        {10, {1, 2}, 0, 1, 0},
        {10, {1, 2}, 9, 10, 0},
        {10, {1, 2}, 10, 3, 1},
        {10, {1, 2}, 17, 10, 1},
        {10, {1, 2}, 18, 3, 2},
        {10, {1, 2}, 25, 10, 2},
        // One template and no tutorials: always template 1.
        {1, {}, 0, 1, 0},
        {1, {}, 1, 1, 1},
        {1, {}, 5, 1, 5},
        // A tutorial number outside the templates is not removed but still counted.
        {3, {1, 7}, 3, 3, 0},
        {3, {1, 7}, 4, 2, 1},
        // The game's own list: fifteen templates, two tutorials.
        {15, {1, 2}, 14, 15, 0},
        {15, {1, 2}, 15, 3, 1},
        {15, {1, 2}, 27, 15, 1},
        {15, {1, 2}, 28, 3, 2},
    };
    for (const ChoiceCase& c : cases) {
        test::LevelWorld w;
        w.WriteLevels(c.levelCount);
        test::LevelWorld::SetSavedLevel(c.saved);
        Spawner spawner(w, c.levelCount, c.tutorials);
        w.t.Step();
        SCOPED_TRACE("levelCount " + std::to_string(c.levelCount) + ", saved level " +
                     std::to_string(c.saved));
        // The level number shown to the player's side counts from one and keeps growing, while
        // levelName repeats with the templates.
        EXPECT_EQ(spawner.manager->levelNumber, c.saved + 1);
        EXPECT_EQ(spawner.manager->levelName, c.levelName);
        EXPECT_EQ(spawner.manager->loops, c.loops);
        // This depends on the counter alone, so it can be true while loops is still 0, as with
        // three templates, tutorials 1 and 7 and saved 3.
        EXPECT_EQ(spawner.manager->looped, c.saved >= c.levelCount);
        EXPECT_EQ(spawner.Spawned(), "Level " + std::to_string(c.levelName));
        EXPECT_EQ(w.t.log.Count(LogLevel::Error), 0);
    }
}

TEST(LevelSelection, UnusableTemplatesFallBackToTheFirst) {
    struct Case {
        const char* what;
        const char* levelThree;  // null: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"not JSON", "{ \"Paths\": [[[0, 0, 0], "},
        {"no path", "{\"Spawns\": []}"},
        {"another asset type", "{\"$type\": \"CarSettings\", \"Paths\": [[[0,0,0],[0,0,9]]]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LevelWorld w;
        // Only templates 1 and 2 are written here, so the null case leaves the third without a
        // file.
        w.WriteLevels(2);
        if (c.levelThree) w.WriteLevel(3, c.levelThree);
        test::LevelWorld::SetSavedLevel(2);
        Spawner spawner(w, 3);
        w.t.Step();
        EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "Levels/Level 3"));
        EXPECT_EQ(spawner.Spawned(), "Level 1");
        EXPECT_EQ(spawner.manager->levelName, 1);
        EXPECT_NE(spawner.environment->paths.size(), 0u) << "the fallback level is dressed";
    }
}

TEST(LevelSelection, WithoutAnyTemplateTheSceneStillGetsItsEnvironment) {
    test::LevelWorld w;
    test::LevelWorld::SetSavedLevel(7);
    Spawner spawner(w, 15, {1, 2});
    // Red marks environment 0, so the fog colour tells whether that environment was applied
    // although no level exists.
    spawner.environment->environmentSettings->EnvironmentOptions[0].FogColor = Color::Red();
    w.t.Step();
    EXPECT_EQ(spawner.Spawned(), "(none)");
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "no level template could be spawned"));
    EXPECT_EQ(RenderSettings::Of(w.t.world).fogColor, Color::Red()) << "environment 0 (template 1)";
}

TEST(LevelSelection, ContentErrorsInTheListsDoNotCrash) {
    {
        // Every template is a tutorial: nothing is left to loop over.
        test::LevelWorld w;
        w.WriteLevels(2);
        // The counter is past both templates, so the spawner has to turn to the loop list, which
        // is empty here.
        test::LevelWorld::SetSavedLevel(4);
        Spawner spawner(w, 2, {1, 2});
        w.t.Step();
        EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "cover all"));
        EXPECT_EQ(spawner.manager->loops, 0);
        EXPECT_EQ(spawner.Spawned(), "Level 1");
    }
    {
        // A corrupt counter below zero wraps round the list.
        test::LevelWorld w;
        w.WriteLevels(3);
        // One step below zero lands on the last of the three templates.
        test::LevelWorld::SetSavedLevel(-1);
        Spawner spawner(w, 3);
        w.t.Step();
        EXPECT_EQ(spawner.Spawned(), "Level 3");
    }
    {
        // More tutorial numbers than the counter has passed.
        test::LevelWorld w;
        w.WriteLevels(2);
        test::LevelWorld::SetSavedLevel(2);
        // Four tutorial numbers against a counter of 2 make the difference negative. Only number 1
        // names a real template, so template 2 is the one left to loop over.
        Spawner spawner(w, 2, {1, 5, 6, 7});
        w.t.Step();
        EXPECT_EQ(spawner.Spawned(), "Level 2");
    }
    {
        test::LevelWorld w;
        w.WriteLevels(1);
        // A level count of zero is raised to one, so the single template is still found.
        Spawner spawner(w, 0);
        w.t.Step();
        EXPECT_EQ(spawner.manager->levelCount, 1);
        EXPECT_EQ(spawner.Spawned(), "Level 1");
    }
}

TEST(LevelSelection, OverrideAndSpawnSwitch) {
    {
        test::LevelWorld w;
        w.WriteLevels(5);
        test::LevelWorld::SetSavedLevel(3);
        Spawner spawner(w, 5);
        auto custom = LevelTemplate::Parse(
            Json::parse(R"({"Name": "Custom", "Paths": [[[0,0,0],[0,0,50]]]})"), "custom");
        spawner.manager->openThis = true;
        // The override wins over the saved counter, which would have picked Level 4.
        spawner.manager->openThisLevel = std::make_shared<const LevelTemplate>(*custom);
        w.t.Step();
        EXPECT_EQ(spawner.Spawned(), "Custom");
        EXPECT_EQ(spawner.manager->levelName, 0) << "left as it was";
        EXPECT_EQ(spawner.manager->obj, spawner.manager->openThisLevel);
    }
    {
        test::LevelWorld w;
        w.WriteLevels(5);
        test::LevelWorld::SetSavedLevel(3);
        Spawner spawner(w, 5);
        // The switch alone changes nothing: without a template to open, the counter decides, and
        // saved 3 gives Level 4.
        spawner.manager->openThis = true;  // but nothing to open
        w.t.Step();
        EXPECT_EQ(spawner.Spawned(), "Level 4");
    }
    {
        test::LevelWorld w;
        w.WriteLevels(5);
        test::LevelWorld::SetSavedLevel(7);
        Spawner spawner(w, 5, {1});
        // With spawning off the counters are still worked out: the number is 7 + 1, and (7 - 1) /
        // 4 gives one loop.
        spawner.manager->spawn = false;
        spawner.environment->environmentSettings->EnvironmentOptions[0].FogColor = Color::Red();
        w.t.Step();
        EXPECT_EQ(spawner.Spawned(), "(none)");
        EXPECT_NE(RenderSettings::Of(w.t.world).fogColor, Color::Red()) << "not dressed";
        EXPECT_EQ(spawner.manager->levelNumber, 8);
        EXPECT_EQ(spawner.manager->loops, 1);
    }
}

}  // namespace
}  // namespace zr
