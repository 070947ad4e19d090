/*
 * Checks how a template number selects an environment and how EnvironmentManager applies the
 * choice to a scene. The index table calls EnvironmentIndexFor directly, while the other tests
 * build an EnvironmentScene on a LevelWorld, adjust its shared settings and then call
 * SpawnEnvironment. Results are read back from the render settings, light, ground, paths,
 * follower, save data and log. Where the session start matters, SA::StartGame follows the spawn
 * and the world is then stepped.
 */
#include <gtest/gtest.h>

#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "world/EnvironmentManager.h"
#include "world/EnvironmentSettings.h"
#include "world/SplineManager.h"
#include "world/levels/LevelFixture.h"

namespace zr {
namespace {

TEST(EnvironmentIndex, TemplateNumbersShareEnvironmentsInRuns) {
    struct Case {
        int perLevel, count, levelName, index;
    };
    // Each row fits (levelName - 1) / perLevel, taken modulo perLevel - count + 1. With {4, 3} the
    // modulus is 2, so template 9 gives 8 / 4 = 2 and wraps to 0, and template 13 gives 3 and
    // wraps to 1. The -1 rows cover a zero divisor, a zero modulus ({2, 3}), a negative result,
    // and {7, 3, 22}, where 21 / 7 = 3 stays below the modulus 5 but lies past the last of three
    // entries.
    const Case cases[] = {
        {5, 3, 1, 0},
        {5, 3, 5, 0},
        {5, 3, 6, 1},
        {5, 3, 10, 1},
        {5, 3, 11, 2},
        {5, 3, 15, 2},
        {5, 3, 16, 0},
        {5, 3, 20, 0},
        {4, 3, 4, 0},
        {4, 3, 5, 1},
        {4, 3, 9, 0},
        {4, 3, 13, 1},
        {4, 4, 1, 0},
        {4, 4, 16, 0},
        {3, 2, 3, 0},
        {3, 2, 4, 1},
        {3, 2, 7, 0},
        {5, 3, 0, 0},
        // Values that leave no environment.
        {0, 3, 1, -1},
        {2, 3, 1, -1},
        {7, 3, 22, -1},
        {5, 3, -10, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnvironmentManager::EnvironmentIndexFor(c.levelName, c.perLevel, c.count),
                  c.index)
            << "P " << c.perLevel << ", C " << c.count << ", template " << c.levelName;
    }
}

// Two environments over three-template runs, two paths, a light, a ground and a follower.
struct EnvironmentScene {
    // The default member initialisers run before this body, so settings already exists when it is
    // filled in. The manager receives the same settings object, which is why tests can still edit
    // scene.settings before they call SpawnEnvironment.
    explicit EnvironmentScene(test::LevelWorld& w) : world(w.t.world) {
        // The scenery prefab adds nothing to its object; it exists so that the holder's child
        // count shows how many copies were spawned.
        world.prefabs.Register("Test/Scenery", [](GameObject&) {});
        // Runs of three with two options give a modulus of 3 - 2 + 1 = 2: templates 1 to 3 use
        // entry 0, 4 to 6 use entry 1, and 7 wraps back to 0.
        settings->ChangeEnvironmentPerLevel = 3;
        settings->EnvironmentOptions.resize(2);
        // Each colour has one channel scaled by i, so the two entries differ in every checked
        // property and applying the wrong one is noticed.
        for (int i = 0; i < 2; ++i) {
            EnvironmentOptions& option = settings->EnvironmentOptions[i];
            option.Environment = Prefab{"Test/Scenery"};
            option.PathIndex = i;
            option.LightColor = Color(0.1f * i, 0.2f, 0.3f);
            option.FogColor = Color(0.4f, 0.1f * i, 0.5f);
            option.ActiveFog = i == 0;
            option.GroundColor = Color(0.5f, 0.5f, 0.1f * i);
            option.SkyBox.topColor = Color(0.9f, 0.1f * i, 0.9f);
        }
        GameObject& holderObject = world.CreateGameObject("Holder");
        GameObject& paths = world.CreateGameObject("Paths");
        paths.AddComponent<SplineManager>();
        // Both paths hang under the object with the SplineManager and run 50 along +Z. Path i
        // starts at x = 10 * i, which lets the follower's position tell them apart.
        for (int i = 0; i < 2; ++i) {
            GameObject& p = world.CreateGameObject("Path", &paths);
            path[i] = &p.AddComponent<SplinePath>(
                std::vector<glm::vec3>{{10.0f * i, 0, 0}, {10.0f * i, 0, 50}});
        }
        follower = &world.CreateGameObject("Car").AddComponent<PathFollower>();
        light = &world.CreateGameObject("Sun").AddComponent<Light>();
        ground = &world.CreateGameObject("Ground").AddComponent<MeshRenderer>(
            std::make_shared<const Mesh>(MeshBuilder::Plane()), Material::Create(Color::White()));
        manager = &world.CreateGameObject("Environment").AddComponent<EnvironmentManager>();
        manager->environmentSettings = settings;
        manager->levelLight = light;
        manager->holder = &holderObject.GetTransform();
        manager->pathFollower = follower;
        manager->ground = ground;
        holder = &holderObject.GetTransform();
    }

    // Borrowed from the LevelWorld passed in, which must outlive this struct; the tests declare
    // that world first.
    World& world;
    std::shared_ptr<EnvironmentSettings> settings = std::make_shared<EnvironmentSettings>();
    SplinePath* path[2] = {};
    PathFollower* follower = nullptr;
    Light* light = nullptr;
    MeshRenderer* ground = nullptr;
    EnvironmentManager* manager = nullptr;
    Transform* holder = nullptr;
};

// The test never steps the world itself after spawning, so the checks require SpawnEnvironment to
// apply everything before it returns, including moving the follower to the start of its new path.
TEST(Environment, DressesTheSceneAndPicksThePath) {
    test::LevelWorld w;
    EnvironmentScene scene(w);
    scene.manager->SpawnEnvironment(4);  // templates 4..6 share environment 1

    const EnvironmentOptions& option = scene.settings->EnvironmentOptions[1];
    const RenderSettings& look = RenderSettings::Of(w.t.world);
    EXPECT_EQ(scene.manager->currentEnvironmentIndex, 1);
    EXPECT_EQ(scene.holder->ChildCount(), 1) << "exactly one scenery copy";
    EXPECT_EQ(scene.light->color, option.LightColor);
    EXPECT_EQ(look.skybox.topColor, option.SkyBox.topColor);
    EXPECT_EQ(look.fogColor, option.FogColor);
    EXPECT_FALSE(look.fog);
    EXPECT_EQ(scene.ground->material->color, option.GroundColor);
    EXPECT_FALSE(scene.path[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(scene.path[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.follower->GetPath(), scene.path[1]);
    EXPECT_LT(glm::length(scene.follower->GetTransform().Position() - glm::vec3(10, 0, 0)), 1e-4f)
        << "at its start";
    EXPECT_EQ(SA::GetEnvironmentIndex(), 1);
}

TEST(Environment, SavesTheIndexOnlyWhenItChanges) {
    test::LevelWorld w;
    EnvironmentScene scene(w);
    // Presets the stored index to the one template 5 yields, (5 - 1) / 3 = 1, so the first spawn
    // has nothing to save. Template 1 then changes it to 0 and causes a single save.
    SA::SaveData.emplace().environmentIndex = 1;
    scene.manager->SpawnEnvironment(5);
    EXPECT_EQ(w.Saves(), 0);
    scene.manager->SpawnEnvironment(1);
    EXPECT_EQ(SA::GetEnvironmentIndex(), 0);
    EXPECT_EQ(w.Saves(), 1);
}

TEST(Environment, InactiveSettingsLeaveTheSceneAlone) {
    test::LevelWorld w;
    EnvironmentScene scene(w);
    scene.settings->IsActive = false;
    // Taken before the spawn, because the expected result is whatever the world had to begin with.
    const Color fog = RenderSettings::Of(w.t.world).fogColor;
    scene.manager->SpawnEnvironment(4);
    // Starting the session and letting a second pass also covers the light, which must still have
    // the identity rotation (w comes first in glm::quat).
    SA::StartGame(false);
    w.t.StepSeconds(1.0f);
    EXPECT_EQ(scene.holder->ChildCount(), 0);
    EXPECT_EQ(RenderSettings::Of(w.t.world).fogColor, fog);
    EXPECT_TRUE(scene.path[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.follower->GetPath(), nullptr);
    EXPECT_EQ(SA::GetEnvironmentIndex(), 0);
    EXPECT_EQ(w.Saves(), 0);
    EXPECT_EQ(scene.light->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST(Environment, BadDesignerValuesUseTheFirstEntry) {
    test::LevelWorld w;
    EnvironmentScene scene(w);
    // With two entries the modulus is 1 - 2 + 1 = 0, so no index can be computed for template 4.
    // Entry 0 is used instead, and its PathIndex of 5, beyond the two paths, falls back to path 0.
    // Both fallbacks are logged as errors.
    scene.settings->ChangeEnvironmentPerLevel = 1;  // modulus 0
    scene.settings->EnvironmentOptions[0].PathIndex = 5;
    scene.manager->SpawnEnvironment(4);
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "ChangeEnvironmentPerLevel 1"));
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "PathIndex 5"));
    EXPECT_EQ(scene.manager->currentEnvironmentIndex, 0);
    EXPECT_EQ(scene.follower->GetPath(), scene.path[0]);

    scene.settings->EnvironmentOptions.clear();
    scene.manager->SpawnEnvironment(4);
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "no environments"));
}

TEST(Environment, LightTurnsWhenTheRunStartsIfTheEnvironmentAsks) {
    for (const bool turns : {true, false}) {
        test::LevelWorld w;
        EnvironmentScene scene(w);
        w.t.Step();  // enabled: listening to the session start
        EnvironmentOptions& option = scene.settings->EnvironmentOptions[0];
        option.ActiveLightChange = turns;
        // The target differs from the light's starting rotation on two axes. After 0.25 s the yaw
        // must be strictly between start and target, which rules out a snap, and by 0.75 s the
        // turn must be complete.
        option.LevelLightRotation = {30.0f, 60.0f, 0.0f};
        scene.manager->SpawnEnvironment(1);
        SA::StartGame(false);
        w.t.StepSeconds(0.25f);
        const glm::vec3 halfway = scene.light->GetTransform().LocalEulerAngles();
        w.t.StepSeconds(0.5f);
        const glm::vec3 end = scene.light->GetTransform().LocalEulerAngles();
        if (turns) {
            EXPECT_GT(halfway.y, 1.0f);
            EXPECT_LT(halfway.y, 59.0f);
            EXPECT_NEAR(end.x, 30.0f, 1e-3f);
            EXPECT_NEAR(end.y, 60.0f, 1e-3f);
        } else {
            EXPECT_NEAR(glm::length(end), 0.0f, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace zr
