#pragma once
// The zombie templates: nine humanoids ("Zombie ManV1" ... "Zombie Police") of boxes and
// capsules on an 11-bone rig that is also their ragdoll, shambling with arms forward.
// Meshes (a unit box and a unit capsule) and each type's materials are shared by every copy.
//
// Tree (names as built):
//   <root>         layer "ZombieSight": ZombieController, ZombieRagDollController,
//                  ZombieFollowController, ZombieAnimationController, Animator, and the
//                  detection SphereCollider (trigger)
//     Body         layer "Zombie": the main Rigidbody (no gravity, rotation frozen) and main
//                  CapsuleCollider (trigger: what the car and the weapon touch),
//                  ZombieControllerFinder, ZombieCarImpactController
//     Hips         layer "DeadZombie", like every bone: Rigidbody, collider (off while alive)
//                  and, below the hips, a CharacterJoint to the parent bone; visual pieces as
//                  children. Spine, Head, UpperArm.L/R, LowerArm.L/R, UpperLeg.L/R, LowerLeg.L/R
//       Spine/BulletTarget  layer "Zombie": the bullets' aim point
//     HitForce     forward = the ragdoll push direction (backwards and up)
//     FakeShadow   BlobShadow
//     Income       world-space canvas with the "+N" text and its rising tween
//     BloodRed, BloodGreen, DeathPuff   particle effects
// Local units: the origin on the ground, +Z the way the zombie faces, about 2 units tall.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/PoolSettings.h"
#include "tools/ZombieTypes.h"

namespace zr {

class World;
class ZombieSettings;

class ZombiePrefabs {
  public:
    static constexpr const char* kZombieLayer = "Zombie";
    static constexpr const char* kDeadZombieLayer = "DeadZombie";
    static constexpr const char* kSightLayer = "ZombieSight";
    static constexpr const char* kSettingsAsset = "ZombieSettings";
    // Each type's settings, in type order.
    using KindSettings = std::array<std::shared_ptr<ZombieSettings>, 9>;

    // Everything a world needs once, at start-up: DefineLayers, LoadSettings, LoadKindSettings,
    // Register.
    // Returns the shared settings (for OptionsHolderManager::ZombieSettingsList).
    static std::shared_ptr<ZombieSettings> Install(World& world, std::uint32_t carLayers);
    // "Zombie " followed by the type's name.
    static std::string PrefabName(ZombieTypes type);
    // Names the three zombie layers and sets which meet: the detection sphere meets only
    // `carLayers`; living zombies meet neither each other nor corpses.
    static void DefineLayers(World& world, std::uint32_t carLayers);
    // The asset "ZombieSettings" (defaults, with a warning, when missing). CheckLayers becomes
    // `carLayers` when the asset leaves it 0.
    static std::shared_ptr<ZombieSettings> LoadSettings(World& world, std::uint32_t carLayers);
    // The type's name without its variant number: "FatV2" → "Fat", "Police" → "Police".
    static std::string FamilyName(ZombieTypes type);
    // Each type's settings: `shared`, with the asset "ZombieSettings" + family name laid over
    // the shared asset's values where that asset exists (it lists only what differs). A broken
    // kind asset is logged and its kind keeps `shared`.
    static KindSettings LoadKindSettings(World& world,
                                         const std::shared_ptr<ZombieSettings>& shared,
                                         std::uint32_t carLayers);
    // Registers the nine templates; every copy of a type shares that type's settings.
    static void Register(World& world, KindSettings settings);
    // The same with one settings object for every type.
    static void Register(World& world, std::shared_ptr<ZombieSettings> settings);
    // The zombie pool group: one pool per type, in type order.
    static PoolSettings MakePoolGroup(int preloadAmount = 5, int incrementSize = 5);
};

}  // namespace zr
