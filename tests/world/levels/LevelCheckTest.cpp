/*
 * Tests that every level template leaves the car room to pass, and that the checker behind this
 * finds bad places. CheckWorld loads the game's assets, measures a fully equipped car into
 * LevelRules and destroys it again. Its Check method then builds one template at a time, hands the
 * driven path to CheckLevel and returns the faults as text. The shipped templates must give no
 * faults, while a fixture and small probe levels must give the expected ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "car/CarSettings.h"
#include "content/CarPartsPrefabs.h"
#include "content/GameAssets.h"
#include "content/HazardPrefabs.h"
#include "platform/core/World.h"
#include "platform/path/SplinePath.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"
#include "world/LevelBuilder.h"
#include "world/LevelLayout.h"
#include "world/LevelSpawnManager.h"
#include "world/LevelTemplate.h"
#include "world/levels/LevelChecker.h"

// Every level template of the game is fair to drive with every car the game has.

namespace zr {
namespace {

struct CheckWorld {
    // Static state is cleared before anything is loaded. The car must have its death and part
    // equipment before it is measured, since parts can widen it, and it is destroyed afterwards so
    // that it does not stand in the checked levels.
    CheckWorld() {
        SA::Hide::ResetStaticState();
        BusSystem::ClearAll();
        assets = LoadGameAssets(t.world);
        GameObject* car = t.world.Instantiate("Car");
        EquipCarDeath(*car);
        EquipCarParts(*car, assets->weapons);
        rules.car = MeasureCar(*car, assets->car->BodySettings.RotateBodyClamp);
        rules.reach = assets->car->SwerveSettings.SwerveAmount;
        t.world.DestroyImmediate(*car);
        // A late loop, so that entries kept for later loops are built and checked too.
        SA::SaveData.emplace().level = 200;
        auto& spawner = t.world.CreateGameObject("Level Spawner").AddComponent<LevelSpawnManager>();
        // Turned off so that the spawner builds no level of its own; the levels under test come
        // from Check. It still carries the level count and tutorial list that describe the loop.
        spawner.spawn = false;
        spawner.levelCount = 15;
        spawner.tutorialLevels = {1, 2};
        t.Step();
    }
    ~CheckWorld() {
        SA::Hide::ResetStaticState();
        BusSystem::ClearAll();
    }
    // Takes the template by value because it removes entries from it; the caller's copy stays
    // whole.
    std::vector<std::string> Check(LevelTemplate level) {
        // Zombies do not block the road (and have no pools here).
        std::erase_if(level.Spawns,
                      [](const LevelSpawnEntry& e) { return e.Type.rfind("Zombie", 0) == 0; });
        GameObject& root =
            LevelBuilder::Build(t.world, std::make_shared<const LevelTemplate>(std::move(level)));
        t.Step(2);  // sliding barriers take their turning points on their first frame
        const SplinePath* path = root.GetComponent<LevelLayout>()->DrivenPath();
        auto faults =
            path ? CheckLevel(t.world, *path, rules) : std::vector<std::string>{"no driven path"};
        // Removes the obstacles before the next call, which lets one CheckWorld serve many
        // templates in a row.
        t.world.DestroyImmediate(root);
        return faults;
    }

    // Declared first, so the world is destroyed after the assets and rules.
    test::TestWorld t;
    std::shared_ptr<const GameAssets> assets;
    LevelRules rules;
};

// Puts each fault on its own indented line. No faults give an empty string, which the probe cases
// use as their sign of a fair level.
std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& fault : faults)
        text += "  " + fault + "\n";
    return text;
}

TEST(LevelCheck, TheCarIsMeasuredWithItsPartsAndYaw) {
    CheckWorld w;
    // The plough blade is the widest part; the yawed body adds to it.
    EXPECT_GT(w.rules.car.width, 3.56f);
    EXPECT_LT(w.rules.car.width, 5.0f);
    EXPECT_GT(w.rules.car.length, 4.3f);
}

TEST(LevelCheck, EveryTemplateLeavesTheCarRoomAndKeepsTheFinishClear) {
    CheckWorld w;
    for (int n = 1; n <= 15; ++n) {
        auto level = LevelTemplate::Load(w.t.world.assets, LevelTemplate::ResourceName(n));
        ASSERT_TRUE(level) << n;
        const auto faults = w.Check(*level);
        EXPECT_TRUE(faults.empty()) << level->Name << ":\n" << Lines(faults);
    }
}

// The path is relative, so the tests have to run from the directory that contains tests/. A
// refused template becomes an empty one, which has no spawns.
LevelTemplate Fixture(const std::string& name) {
    std::ifstream in("tests/world/levels/fixtures/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto level = LevelTemplate::Parse(Json::parse(text.str()), name);
    return level ? *level : LevelTemplate{};
}

TEST(LevelCheck, FindsTheUnfairPlaces) {
    CheckWorld w;
    // The wall players met: two barriers leaving 3 m at 470 m, about the car's own width.
    const auto faults = w.Check(Fixture("Barrier pair narrower than the car"));
    const std::string text = Lines(faults);
    EXPECT_NE(text.find("closed by solid obstacles"), std::string::npos) << text;
    // Both barriers must be named in one fault with their distance and signed offset, so that a
    // designer can find the pair.
    EXPECT_NE(text.find("StaticObstacle at 470 m, -3.0; StaticObstacle at 470 m, +3.0"),
              std::string::npos)
        << text;

    struct Case {
        const char* what;
        const char* spawns;
        const char* expected;  // "" when fair
    };
    // Each probe places its obstacles on an otherwise empty road. Three barriers at -3, 0 and 3
    // close it, while one breakable fence at the same distance does not.
    const Case cases[] = {
        {"one barrier at the side", R"({"Type": "StaticObstacle", "Distance": 80, "Offset": 3})",
         ""},
        {"one barrier just off the middle",
         R"({"Type": "StaticObstacle", "Distance": 80, "Offset": 1})", "the widest gap is 5.2"},
        {"one barrier in the middle", R"({"Type": "StaticObstacle", "Distance": 80})",
         "closed by solid obstacles"},
        {"a fence across the road breaks", R"({"Type": "BreakableObstacle", "Distance": 80})", ""},
        {"a wall of barriers cannot be broken",
         R"({"Type": "StaticObstacle", "Distance": 80, "Offset": -3},
            {"Type": "StaticObstacle", "Distance": 80},
            {"Type": "StaticObstacle", "Distance": 80, "Offset": 3})",
         "closed by solid obstacles"},
        {"a barrier sliding across the middle", R"({"Type": "MovingObstacle", "Distance": 80})",
         "MovingObstacle"},
        {"a barrier in the finish arch",
         R"({"Type": "HazardObstacle", "Distance": 190, "Offset": 3})", "finish area"},
    };
    for (const Case& c : cases) {
        // The path is 220 long and the finish stands 30 before its end, at 190, which is exactly
        // where the finish arch case puts its hazard.
        const std::string json =
            std::string(R"({"$type": "LevelTemplate", "Name": "Probe", "Paths": [[[0, 0, 0], )"
                        R"([0, 0, 100], [0, 0, 220]]], "Spawns": [)") +
            c.spawns + R"(, {"Type": "FinishLine", "DistanceFromEnd": 30}]})";
        auto level = LevelTemplate::Parse(Json::parse(json), c.what);
        ASSERT_TRUE(level) << c.what;
        const std::string found = Lines(w.Check(*level));
        // A fair case must produce no fault at all; for the others it is enough that the expected
        // text appears among the faults.
        if (*c.expected == '\0') {
            EXPECT_EQ(found, "") << c.what;
        } else {
            EXPECT_NE(found.find(c.expected), std::string::npos) << c.what << ":\n" << found;
        }
    }
}

}  // namespace
}  // namespace zr
