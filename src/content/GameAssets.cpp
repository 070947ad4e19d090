/*
 * Loads the gameplay settings into one GameAssets, defines the car's two layers and registers the
 * templates that scenes instantiate. The car settings must be loaded before the car template that
 * takes them, and the car's layer must be defined before the zombies are installed with its mask.
 * The layer numbers stay in the result so that the scene can put the car's volumes on them.
 */
#include "content/GameAssets.h"

#include "car/CarSettings.h"
#include "content/CarPartsPrefabs.h"
#include "content/CarPrefab.h"
#include "content/FeedbackUi.h"
#include "content/HazardPrefabs.h"
#include "content/LevelContent.h"
#include "content/ZombiePrefabs.h"
#include "economy/EconomySettings.h"
#include "economy/UpgradeSettings.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/EnvironmentSettings.h"
#include "world/FinishSettings.h"
#include "world/ZombieSettings.h"

namespace zr {

namespace {
// An asset that exists but does not load is logged as an error, an absent one only as a warning.
// Either way the caller gets a default-built T, never null.
template <class T>
std::shared_ptr<T> LoadShared(World& world, const char* name) {
    std::optional<T> loaded = world.assets.Load<T>(name);
    if (!loaded) {
        if (world.assets.Exists(name)) {
            LogError("asset \"{}\" unusable; using its defaults", name);
        } else {
            LogWarning("asset \"{}\" missing; using its defaults", name);
        }
        return std::make_shared<T>();
    }
    return std::make_shared<T>(std::move(*loaded));
}
}  // namespace

std::shared_ptr<const GameAssets> LoadGameAssets(World& world) {
    auto assets = std::make_shared<GameAssets>();
    assets->car = LoadShared<CarSettings>(world, "CarSettings");
    assets->economy = LoadShared<EconomySettings>(world, "EconomySettings");
    assets->upgrades = LoadShared<UpgradeSettings>(world, "UpgradeSettings");
    assets->finish = LoadShared<FinishSettings>(world, "FinishSettings");
    assets->environment = LoadEnvironmentSettings(world);
    assets->feedback = LoadFeedbackSettings(world);

    assets->playerLayer = world.layers.Define("Player");
    // The mask has one bit per layer number: layer 8 would give 0x100.
    const std::uint32_t carLayers = 1u << assets->playerLayer;
    // The pusher only shoves what lies in the car's way (corpses, fence pieces). What senses
    // the car meets the contact volume around it, so the pusher stays out of the car's layer
    // and off the contact volume itself.
    assets->pusherLayer = world.layers.Define("Pusher");
    // Without a layer of its own the pusher shares the car's. The collision switch is then
    // skipped, as it would turn the car's layer off against itself.
    if (assets->pusherLayer < 0) {
        assets->pusherLayer = assets->playerLayer;
    } else {
        PhysicsWorld::Of(world).SetLayerCollision(assets->pusherLayer, assets->playerLayer, false);
    }
    assets->zombies = ZombiePrefabs::Install(world, carLayers);

    RegisterCarPrefab(world, assets->car);
    RegisterBulletPrefabs(world);
    assets->weapons = LoadWeaponSettings(world);
    RegisterHazardPrefabs(world);
    RegisterLevelContent(world);
    return assets;
}

}  // namespace zr
