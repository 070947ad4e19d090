/*
 * Runs the shipped level and environment assets through the same scene builder as the game and
 * checks the results against design limits. Two tests only load assets: one measures each
 * template's length, zombie count and spawn entries, the other compares the environment asset with
 * the defaults in code. The rest build a GameLevel from a saved level number, which determines the
 * template, the environment and the scenery. Since save data, buses and the current level are
 * static, each GameLevel resets shared state on entry and exit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/HazardPrefabs.h"
#include "content/LevelContent.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/render/MeshRenderer.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"
#include "world/CameraManager.h"
#include "world/EnvironmentManager.h"
#include "world/EnvironmentScenery.h"
#include "world/EnvironmentSettings.h"
#include "world/LevelLayout.h"
#include "world/LevelSpawnManager.h"
#include "world/LevelSpawnRegistry.h"
#include "world/LevelTemplate.h"
#include "world/ZombieCreatorPointController.h"

// The game's own level data (assets/) as the game scene builds it.

namespace zr {
namespace {

constexpr int kTemplates = 15;

// Sums the Count fields of both zombie entry types, treating an absent Count as zero. The spawned
// scene is later expected to hold exactly this many creator points.
int ZombieCount(const LevelTemplate& level) {
    int count = 0;
    for (const LevelSpawnEntry& e : level.Spawns) {
        if (e.Type == "ZombieGroup" || e.Type == "ZombieHorde") count += e.Integer("Count", 0);
    }
    return count;
}

// Distance of `point` from the path's centre line, and whether its nearest path point lies
// strictly inside the path (not at an end).
float Lateral(const SplinePath& path, const glm::vec3& point, bool& inside) {
    const float d = path.ClosestDistance(point);
    // A point beyond an end has that end as its nearest path point, so its measured distance also
    // includes the overshoot. The half-unit margin lets callers recognise such points and skip the
    // upper limit for them.
    inside = d > 0.5f && d < path.Length() - 0.5f;
    const glm::vec3 nearest = path.PositionAt(d);
    // Height is ignored; only the distance in the ground plane counts.
    return glm::length(glm::vec2(point.x - nearest.x, point.z - nearest.z));
}

// A complete game scene for one saved level, stepped until its level has spawned.
struct GameLevel {
    explicit GameLevel(int savedLevel) {
        // The order matters: old static state is cleared first, then the save is written and the
        // spawn types are registered, because building and stepping the scene depends on both.
        SA::Hide::ResetStaticState();
        BusSystem::ClearAll();
        SA::SaveData.emplace().level = savedLevel;
        RegisterLevelContent(t.world);
        RegisterHazardPrefabs(t.world);
        GameObject& car = t.world.CreateGameObject("Car");
        follower = &car.AddComponent<PathFollower>();
        LevelSceneOptions options;
        options.carFollower = follower;
        options.car = &car.GetTransform();
        scene = BuildLevelScene(t.world, options);
        t.Step(2);
    }
    // This body runs before the members are destroyed, so callbacks are dropped while the world
    // still exists.
    ~GameLevel() {
        SA::Hide::ResetStaticState();
        BusSystem::ClearAll();
    }
    // Reads a static pointer, so it refers to the level spawned most recently. Use it only while
    // this game is the one that is running.
    const LevelLayout& Layout() const {
        return *LevelSpawnManager::currentLevel->GetComponent<LevelLayout>();
    }
    // Returns copies of names and positions, so the list stays valid after the world is gone. The
    // repeatability test relies on this when it calls Props on a temporary GameLevel.
    std::vector<std::pair<std::string, glm::vec3>> Props() const {
        std::vector<std::pair<std::string, glm::vec3>> props;
        for (auto* scenery : t.world.FindAll<EnvironmentScenery>()) {
            for (const Transform* prop : scenery->GetTransform().Children())
                props.emplace_back(prop->GetGameObject().GetName(), prop->Position());
        }
        return props;
    }

    // Declared first and therefore destroyed last, after the scene and follower that refer to its
    // objects.
    test::TestWorld t;
    PathFollower* follower = nullptr;
    LevelScene scene;
};

TEST(GameLevels, TemplatesFollowTheLevelDesign) {
    test::TestWorld t;
    LevelSpawnRegistry& registry = LevelSpawnRegistry::Of(t.world);
    RegisterLevelContent(t.world);
    RegisterHazardPrefabs(t.world);
    int previousZombies = 0;
    for (int n = 1; n <= kTemplates; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        // Cleared for each template, so the error and warning count below belongs to this one
        // alone.
        t.log.Clear();
        auto level = LevelTemplate::Load(t.world.assets, LevelTemplate::ResourceName(n));
        ASSERT_TRUE(level);
        EXPECT_EQ(t.log.Count(LogLevel::Error) + t.log.Count(LogLevel::Warning), 0);
        EXPECT_EQ(level->Name, "Level " + std::to_string(n));

        // A throwaway object that carries the driven path just to measure it; it is destroyed at
        // the end of each pass.
        GameObject& root = t.world.CreateGameObject("probe");
        auto& path = root.AddComponent<SplinePath>(level->Paths[0]);
        // The finish line stands 30 before the path's end, as checked below, so that stretch is
        // not counted. A path 590 long gives 560 / 16 = 35 seconds.
        const float seconds = (path.Length() - 30.0f) / 16.0f;  // at cruise speed
        const int zombies = ZombieCount(*level);
        // The first two levels are tutorials with 30 to 40 seconds of road and few zombies. From
        // the third on, 40 to 70 seconds means a path between 670 and 1150 long, and the zombie
        // count may not fall from one level to the next.
        if (n <= 2) {
            EXPECT_NEAR(seconds, 35.0f, 5.0f);
            EXPECT_LE(zombies, 30);
        } else {
            EXPECT_GE(seconds, 40.0f);
            EXPECT_LE(seconds, 70.0f);
            EXPECT_GE(zombies, 60);
            EXPECT_LE(zombies, 160);
            EXPECT_GE(zombies, previousZombies) << "levels grow";
        }
        previousZombies = zombies;

        int finishes = 0;
        float lastBeat = 0.0f;
        for (const LevelSpawnEntry& e : level->Spawns) {
            // An entry can be spawned by a registered factory or by a prefab of the same name, so
            // either one is enough.
            EXPECT_TRUE(registry.Find(e.Type) || t.world.prefabs.Contains(e.Type)) << e.Type;
            if (e.Type == "FinishLine") {
                ++finishes;
                EXPECT_EQ(e.DistanceFromEnd, 30.0f);
            } else {
                // Entries without a Distance count as 0 and so cannot move the last beat.
                lastBeat = std::max(lastBeat, e.Distance.value_or(0.0f));
                EXPECT_LE(std::abs(e.Offset), 3.0f) << e.Type << " stays on the road";
            }
        }
        EXPECT_EQ(finishes, 1);
        // Leaves 10 clear before the finish line: on a path 700 long, the last entry must come
        // before 660.
        EXPECT_LT(lastBeat, path.Length() - 30.0f - 10.0f) << "nothing in the finish arch";
        t.world.DestroyImmediate(root);
    }
}

TEST(GameLevels, EnvironmentAssetMatchesTheBuiltInEnvironments) {
    test::TestWorld t;
    auto loaded = t.world.assets.Load<EnvironmentSettings>("EnvironmentSettings");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(t.log.Count(LogLevel::Error) + t.log.Count(LogLevel::Warning), 0);
    const EnvironmentSettings builtIn;
    // Stops the test on a size mismatch, since the loop indexes three entries.
    ASSERT_EQ(loaded->EnvironmentOptions.size(), 3u);
    EXPECT_EQ(loaded->ChangeEnvironmentPerLevel, builtIn.ChangeEnvironmentPerLevel);
    for (std::size_t i = 0; i < 3; ++i) {
        const EnvironmentOptions& a = loaded->EnvironmentOptions[i];
        const EnvironmentOptions& b = builtIn.EnvironmentOptions[i];
        EXPECT_EQ(a.Environment.name, b.Environment.name);
        EXPECT_EQ(a.SkyBox.topColor, b.SkyBox.topColor);
        EXPECT_EQ(a.FogColor, b.FogColor);
        EXPECT_EQ(a.GroundColor, b.GroundColor);
        EXPECT_EQ(a.ActiveLightChange, b.ActiveLightChange);
    }
}

TEST(GameLevels, SavedLevelChoosesTemplateAndEnvironmentLoopingPastTheLast) {
    // Up to 14, the template is the saved level plus one. From 15 on the rows fit 3 + (saved - 15)
    // % 13, because thirteen templates remain without the tutorials: 27 gives 3 + 12 = 15, and 28
    // wraps to 3. The environment follows from the template, not the saved level, so 15 plays
    // template 3 in environment 0.
    struct Case {
        int saved, levelName, environment;
    };
    // Fifteen templates, five per environment, tutorials 1 and 2 left out when looping.
    const Case cases[] = {{0, 1, 0},  {4, 5, 0},  {5, 6, 1},   {10, 11, 2}, {14, 15, 2},
                          {15, 3, 0}, {18, 6, 1}, {27, 15, 2}, {28, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("saved level " + std::to_string(c.saved));
        GameLevel game(c.saved);
        EXPECT_EQ(game.scene.spawner->levelName, c.levelName);
        EXPECT_EQ(LevelSpawnManager::currentLevel->GetName(),
                  "Level " + std::to_string(c.levelName));
        EXPECT_EQ(game.scene.environment->currentEnvironmentIndex, c.environment);
        EXPECT_EQ(SA::GetEnvironmentIndex(), c.environment);
    }
}

TEST(GameLevels, SpawnedLevelIsDrivableDressedAndFilmed) {
    GameLevel game(5);  // template 6, the desert
    const LevelLayout& layout = game.Layout();
    SplinePath* path = layout.DrivenPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(game.follower->GetPath(), path);

    Transform* road = path->GetTransform().Find("Road");
    ASSERT_NE(road, nullptr);
    // The road is split into several mesh sections, so the triangles are summed over all of them.
    int roadTriangles = 0;
    for (const MeshRenderer* section :
         road->GetGameObject().GetComponentsInChildren<MeshRenderer>())
        roadTriangles += section->mesh->TriangleCount();
    EXPECT_GT(roadTriangles, 1000);

    const auto points = game.t.world.FindAll<ZombieCreatorPointController>();
    EXPECT_EQ(static_cast<int>(points.size()), ZombieCount(*layout.levelTemplate));
    for (const auto* point : points) {
        bool inside = false;
        EXPECT_LE(Lateral(*path, point->GetTransform().Position(), inside), 3.81f);
    }
    EXPECT_NE(game.t.world.Find("FinishLine"), nullptr);

    const auto props = game.Props();
    EXPECT_GT(props.size(), 200u);
    for (const auto& [name, position] : props) {
        // Searching with rfind from position 0 can only match at the start, which makes this a
        // prefix test.
        EXPECT_EQ(name.rfind("Scenery/", 0), 0u) << name;
        bool inside = false;
        const float lateral = Lateral(*path, position, inside);
        // The lower limit keeps props off the road and applies beyond the path's ends too, while
        // the upper one holds only alongside the path. The small tolerance absorbs error in the
        // nearest-point search.
        EXPECT_GE(lateral, 8.0f - 1e-2f) << name;
        if (inside) {
            EXPECT_LE(lateral, 40.0f + 1e-2f) << name;
        }
    }
    const bool cactus = std::any_of(props.begin(), props.end(),
                                    [](const auto& p) { return p.first == "Scenery/Cactus"; });
    EXPECT_TRUE(cactus) << "desert props";

    const auto& cameras = game.scene.cameras;
    EXPECT_EQ(cameras.manager->virtualCameras.size(), 3u);
    // The level opens on the menu camera; the player camera becomes relevant once the bus call
    // below asks for it.
    EXPECT_FALSE(cameras.player->GetGameObject().ActiveSelf());
    EXPECT_TRUE(cameras.menu->GetGameObject().ActiveSelf());
    BusSystem::CallChangeCameraType(PlayerCameraTypes::Player, 1.0f);
    game.t.StepSeconds(1.5f);
    const glm::vec3 behind =
        cameras.player->GetTransform().Position() - game.follower->GetTransform().Position();
    // Only the length of the offset is compared, sqrt(9 * 9 + 6 * 6) or about 10.82, so the result
    // does not depend on which way the road points here.
    EXPECT_NEAR(glm::length(behind), std::sqrt(81.0f + 36.0f), 1e-2f) << "9 back, 6 up";
}

TEST(GameLevels, SceneryIsRepeatableForASeed) {
    const auto first = GameLevel(2).Props();  // template 3
    const auto again = GameLevel(2).Props();
    const auto other = GameLevel(3).Props();  // template 4: same environment, other seed
    // Two empty lists would compare equal, so the test first makes sure that there are props.
    ASSERT_FALSE(first.empty());
    // Names, order and positions must match exactly, without a tolerance.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace zr
