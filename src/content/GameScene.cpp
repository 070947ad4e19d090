/*
 * Assembles the game scene from the shared assets. The settings registry and the pools are made
 * first, then the car, then the level, which is given the car's transform and path follower. The
 * finish sequence, game manager and sounds follow on objects of their own, and the UI is filled in
 * panel by panel before the fade overlay is added. A missing car or panel does not stop the build:
 * what depends on it is left out or left at its defaults.
 */
#include "content/GameScene.h"

#include <string>
#include <utility>

#include "content/CarNitroParts.h"
#include "content/CarPartsPrefabs.h"
#include "content/EconomyUi.h"
#include "content/ExtrasUi.h"
#include "content/FadeOverlay.h"
#include "content/FeedbackUi.h"
#include "content/GameAssets.h"
#include "content/GameUi.h"
#include "content/Garage.h"
#include "content/HazardPrefabs.h"
#include "content/LevelContent.h"
#include "content/LevelProgressUi.h"
#include "content/PauseUi.h"
#include "content/SoundDispatcher.h"
#include "content/TutorialUi.h"
#include "content/ZombiePrefabs.h"
#include "game/GameManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "tools/OptionsHolderManager.h"
#include "tools/PanelType.h"
#include "tools/Pooling.h"
#include "world/FinishManager.h"

namespace zr {

namespace {

// Publishes the settings on one scene object. The registry is made anew with each scene load,
// while the settings put into it are the same shared objects every time, so a change made to them
// at run time carries over into the next load.
void BuildRegistries(World& world, const GameAssets& assets) {
    GameObject& holder = world.CreateGameObject("OptionsHolder");
    auto& options = holder.AddComponent<OptionsHolderManager>();
    options.CarSettings = assets.car;
    options.ZombieSettingsList = {assets.zombies};
    options.EconomySettings = assets.economy;
    options.EnvironmentSettings = assets.environment;
    options.FinishSettings = assets.finish;
    options.UpgradeSettings = assets.upgrades;

    // Group 0 holds the bullets by weapon type, group 1 the zombies by type.
    GameObject& pools = world.CreateGameObject("Pooling");
    auto& pooling = pools.AddComponent<Pooling>();
    // The order of this list sets the group numbers, so a new group belongs at the end.
    pooling.PoolSettings = {MakeBulletPoolGroup(), ZombiePrefabs::MakePoolGroup()};
}

// Returns null when the "Car" template cannot be instantiated; the caller then builds the level
// without a car.
GameObject* BuildPlayerCar(World& world, const GameAssets& assets) {
    GameObject* car = world.Instantiate("Car");
    if (!car) return nullptr;
    EquipCarDeath(*car);
    EquipCarParts(*car, assets.weapons);
    EquipGarageCars(*car);
    EquipNitroAndSkids(*car);
    // Zombies and obstacles sense the car through its contact volume's layer; the pusher
    // inside it has its own (GameAssets).
    const std::pair<const char*, int> volumes[] = {{"Contact", assets.playerLayer},
                                                   {"Pusher", assets.pusherLayer}};
    // Volumes are found by name anywhere under the car, and one that is absent is skipped. If no
    // separate pusher layer could be defined, both entries hold the same number and both volumes
    // end up on the car's layer.
    for (const auto& [name, layer] : volumes) {
        if (Transform* volume = car->GetTransform().FindDescendant(name)) {
            volume->GetGameObject().SetLayer(layer);
        }
    }
    return car;
}

void BuildGround(World& world) {
    // Catches corpses, fence pieces and wrecks; the visible ground belongs to the environment.
    GameObject& ground = world.CreateGameObject("GroundCollider");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>(BoxColliderSettings{.size = {4000.0f, 1.0f, 4000.0f}});
}

// Fills the empty panels that BuildGameUi lays out. Each panel is looked up by its type's name,
// and the content of one that is not found is skipped after an error is logged, so the rest of the
// UI still appears.
void BuildUi(World& world, const GameAssets& assets) {
    GameObject& ui = BuildGameUi(world);
    auto panel = [&](PanelType type) -> RectTransform* {
        // BuildGameUi names its panels from this same table, indexed by the type's value, so the
        // lookup follows a renamed entry.
        const char* name = kPanelNames[static_cast<std::size_t>(type)];
        if (Transform* found = ui.GetTransform().FindDescendant(name)) {
            return &RectTransform::Of(found->GetGameObject());
        }
        LogError("game UI has no panel \"{}\"", name);
        return nullptr;
    };
    if (RectTransform* coins = panel(PanelType::coins)) BuildMoneyDisplay(*coins, assets.economy);
    // Declared out here because the tutorials need the cards as well: the upgrade panel has to be
    // filled before them. Without that panel they receive an empty UpgradeCards.
    UpgradeCards cards;
    if (RectTransform* upgrades = panel(PanelType::upgrade)) {
        cards = BuildUpgradeCards(*upgrades, assets.upgrades);
    }
    if (RectTransform* tutorials = panel(PanelType::tutorials)) {
        // The start button is created by BuildGameUi inside the menu panel, so it can be found
        // already; null is passed on when it is absent.
        Transform* start = ui.GetTransform().FindDescendant("StartButton");
        BuildTutorials(*tutorials, cards, start ? &start->GetGameObject() : nullptr);
    }
    RectTransform* nitro = panel(PanelType::nitro);
    RectTransform* speed = panel(PanelType::speedMeter);
    // The two meters are built by one call, so if either panel is missing neither meter is made.
    if (nitro && speed) BuildHudMeters(*nitro, *speed);
    if (RectTransform* combo = panel(PanelType::combo)) BuildComboUi(*combo);
    if (RectTransform* feedback = panel(PanelType::feedback)) {
        BuildFeedbackUi(*feedback, assets.feedback);
    }
    RectTransform* playing = panel(PanelType::game);
    RectTransform* win = panel(PanelType::win);
    if (playing && win) BuildLevelProgressUi(playing->GetGameObject(), win->GetGameObject());
    if (RectTransform* dev = panel(PanelType::dev)) BuildDevPanel(dev->GetGameObject());
    if (RectTransform* menu = panel(PanelType::menu)) {
        BuildDevButton(menu->GetGameObject());
        BuildGarageCard(menu->GetGameObject());
    }
    RectTransform* settings = panel(PanelType::settings);
    RectTransform* menu = panel(PanelType::menu);
    if (settings && menu) {
        // The pause UI is given the parent of the settings panel, which is the safe area holding
        // all the panels, along with the settings and menu panels themselves.
        BuildPauseUi(settings->GetTransform().Parent()->GetGameObject(), settings->GetGameObject(),
                     menu->GetGameObject());
    }
}

}  // namespace

void BuildGameScene(World& world, const GameAssets& assets) {
    BuildRegistries(world, assets);
    GameObject* car = BuildPlayerCar(world, assets);

    LevelSceneOptions level;
    level.environmentSettings = assets.environment;
    // Without a car the follower and transform keep the defaults of LevelSceneOptions.
    if (car) {
        level.carFollower = car->GetComponent<PathFollower>();
        level.car = &car->GetTransform();
    }
    BuildLevelScene(world, level);
    BuildGround(world);

    GameObject& finish = world.CreateGameObject("FinishManager");
    auto& finishManager = finish.AddComponent<FinishManager>();
    finishManager.finishSettings = assets.finish;
    finishManager.carSettings = assets.car;

    world.CreateGameObject("GameManager").AddComponent<GameManager>();
    world.CreateGameObject("Sounds").AddComponent<SoundDispatcher>();
    BuildUi(world, assets);
    // The overlay covers the other canvases through its sorting order, not through being built
    // last.
    BuildFadeOverlay(world);
}

// The GameAssets made here lasts only until the inner call returns, so builders must copy the
// pointers they keep and not hold on to the struct by reference.
void BuildGameScene(World& world) {
    BuildGameScene(world, *LoadGameAssets(world));
}

}  // namespace zr
