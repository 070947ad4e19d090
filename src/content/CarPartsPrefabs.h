#pragma once
// The parts that upgrades mount on the player car, and the bullets its roof weapon fires.
// Looks: grey steel bumpers and armor, a hazard-striped plough, dark gun-metal weapons, chrome
// exhausts and a violet-glowing jet nozzle; brass, orange and rocket bullets.
//
// Parts built by EquipCarParts (all inactive; the CarUpgradeController shows them):
//   Body/FrontBumperMount  PushBar, SpikedRam, PloughBlade
//   Body/ArmorSlot1..4     SidePlates, HoodPlate, WindowGrilles, RearCage
//   Body/RoofWeaponMount   Gun, MachineGun, RocketLauncher: layer "Weapon", sphere trigger,
//                          WeaponController; child Turret (turns) with its Muzzle (flash)
//   Body/RearBoostMount    SingleExhaust, TwinExhausts, JetNozzle
//   Wheels/<wheel>/Spin    OffRoadTyre, SpikedRim (the road tyre is the car's own Tyre, Hub,
//                          HubCap)
//   CarModel/UpgradeSparkle  the purchase burst
// Templates registered by RegisterBulletPrefabs: BulletPrefabName(type) for every weapon type,
// a BulletController without rotation (it moves along its own axes).
// Assets: "Weapons/<type>" (WeaponSettings; CheckLayers 0 means the layer "Zombie") and
// "Weapons/<type>Bullet" (BulletSettings); missing ones fall back to defaults with a warning.

#include <array>
#include <memory>
#include <string>

#include "tools/PoolSettings.h"
#include "tools/WeaponTypes.h"

namespace zr {

class BulletSettings;
class CarUpgradeController;
class GameObject;
class WeaponSettings;
class World;

inline constexpr const char* kWeaponLayer = "Weapon";

using WeaponSettingsSet = std::array<std::shared_ptr<WeaponSettings>, 3>;  // by WeaponTypes

// "Bullet " followed by the type's name.
std::string BulletPrefabName(WeaponTypes type);
// Names the layer "Weapon" and lets it meet the layer "Zombie" only, so the weapons' large
// spheres touch nothing else (the zombies' sight, pickups, the ground).
void DefineWeaponLayer(World& world);
// The settings of every weapon type from "Weapons/<type>".
WeaponSettingsSet LoadWeaponSettings(World& world);
// The settings of one bullet type from "Weapons/<type>Bullet".
std::shared_ptr<BulletSettings> LoadBulletSettings(World& world, WeaponTypes type);
// Registers the bullet templates, each sharing its loaded settings.
void RegisterBulletPrefabs(World& world);
// The bullet pool group: one pool per weapon type, in type order (Pooling group 0).
PoolSettings MakeBulletPoolGroup(int preloadAmount = 8, int incrementSize = 4);
// Builds every part on a car made by BuildCar (content/CarPrefab.h) and adds the
// CarUpgradeController on the root, wired to them. Null, with an error line, when the car lacks
// its mount points. The second form loads the weapon settings itself.
CarUpgradeController* EquipCarParts(GameObject& carRoot, const WeaponSettingsSet& weapons);
CarUpgradeController* EquipCarParts(GameObject& carRoot);

}  // namespace zr
