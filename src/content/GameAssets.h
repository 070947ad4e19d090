#pragma once
// GameAssets: the gameplay settings assets, loaded once per app run and shared by reference
// with every scene load (components never own them). Missing assets fall back to defaults.

#include <array>
#include <cstdint>
#include <memory>

namespace zr {

class CarSettings;
class EconomySettings;
class EnvironmentSettings;
class FeedbackSettings;
class FinishSettings;
class UpgradeSettings;
class WeaponSettings;
class World;
class ZombieSettings;

struct GameAssets {
    std::shared_ptr<CarSettings> car;
    std::shared_ptr<EconomySettings> economy;
    std::shared_ptr<UpgradeSettings> upgrades;
    std::shared_ptr<EnvironmentSettings> environment;
    std::shared_ptr<FinishSettings> finish;
    std::shared_ptr<FeedbackSettings> feedback;
    std::shared_ptr<ZombieSettings> zombies;
    std::array<std::shared_ptr<WeaponSettings>, 3> weapons;  // by WeaponTypes
    int playerLayer = -1;                                    // the car's contact volumes
    int pusherLayer = -1;                                    // the car's solid pusher
};

// Loads the settings, defines the layers and registers every template the game scene uses.
std::shared_ptr<const GameAssets> LoadGameAssets(World& world);

}  // namespace zr
