#pragma once
// The game fixture with the layer "Zombie", bare zombies (a trigger sphere on "Zombie" that
// leads to the ZombieController, and an aim point one unit up) and the bullet pools: group 0 of
// Pooling holds one pool of plain test bullets per weapon type.

#include <gtest/gtest.h>

#include <memory>

#include "car/BulletController.h"
#include "car/BulletSettings.h"
#include "car/WeaponController.h"
#include "car/WeaponSettings.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shell/SA.h"
#include "support/GameWorld.h"
#include "tools/BusSystem.h"
#include "tools/Pooling.h"
#include "world/ZombieController.h"
#include "world/ZombieControllerFinder.h"

namespace zr::test {

class WeaponWorld : public GameWorld {
  public:
    // One physics step per frame by default.
    explicit WeaponWorld(float dt = 0.02f) : GameWorld(dt) {
        RecordInMemory();
        zombieLayer = t.world.layers.Define("Zombie");
        deadLayer = t.world.layers.Define("DeadZombie");
        t.world.prefabs.Register("TestBullet", [this](GameObject& root) {
            root.AddComponent<BulletController>().bulletSettings = bulletSettings;
        });
    }

    // Pooling with `pools` bullet pools in group 0 (fewer than the weapon types on purpose).
    void MakePools(int pools = 3) {
        t.world.BeginBuild();
        auto& pooling = t.world.CreateGameObject("Pooling").AddComponent<Pooling>();
        PoolSettings bullets{"Bullets", {}};
        for (int i = 0; i < pools; ++i) {
            auto pool = std::make_shared<Pool>();
            pool->prefab.name = "TestBullet";
            pool->PreloadAmount = 2;
            pool->IncrementSize = 2;
            bullets.PoolObjects.push_back(pool);
        }
        pooling.PoolSettings = {bullets};
        t.world.EndBuild();
    }
    static Pool& BulletPool(WeaponTypes type) {
        return *Pooling::Instance()->PoolSettings[0].PoolObjects[static_cast<std::size_t>(type)];
    }

    ZombieController& MakeZombie(glm::vec3 at) {
        GameObject& root = t.world.CreateGameObject("Zombie");
        root.GetTransform().SetPosition(at);
        auto& zombie = root.AddComponent<ZombieController>();
        zombie.deadParticle = {&root.AddComponent<ParticleEffect>()};
        GameObject& body = t.world.CreateGameObject("Body", &root);
        body.SetLayer(zombieLayer);
        body.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
        body.AddComponent<SphereCollider>(
            SphereColliderSettings{.radius = 0.5f, .isTrigger = true});
        body.AddComponent<ZombieControllerFinder>().ZombieController = &zombie;
        GameObject& aim = t.world.CreateGameObject("BulletTarget", &body);
        aim.SetLayer(zombieLayer);
        aim.GetTransform().SetLocalPosition({0, 1, 0});
        zombie.zombieObject = &body;
        zombie.bulletTarget = &aim.GetTransform();
        return zombie;
    }

    // A weapon at `at` whose turret carries the muzzle one unit ahead; settings set before its
    // creation, as the prefabs do.
    WeaponController& MakeWeapon(glm::vec3 at, WeaponSettings settings) {
        t.world.BeginBuild();
        GameObject& weapon = t.world.CreateGameObject("Weapon");
        weapon.GetTransform().SetPosition(at);
        weapon.AddComponent<SphereCollider>(SphereColliderSettings{.isTrigger = true});
        GameObject& turret = t.world.CreateGameObject("Turret", &weapon);
        GameObject& muzzle = t.world.CreateGameObject("Muzzle", &turret);
        muzzle.GetTransform().SetLocalPosition({0, 0, 1});
        auto& controller = weapon.AddComponent<WeaponController>();
        controller.weaponSettings = std::make_shared<WeaponSettings>(settings);
        controller.rotateTarget = &turret.GetTransform();
        controller.bulletSpawn = &muzzle.GetTransform();
        controller.fireParticle = &muzzle.AddComponent<ParticleEffect>();
        t.world.EndBuild();
        return controller;
    }
    WeaponSettings Settings(float fireRate = 0.5f, float radius = 8.0f, float damping = 5.0f) {
        return WeaponSettings{WeaponTypes::Gun, 1u << zombieLayer, radius, damping, fireRate};
    }

    int zombieLayer = -1;
    int deadLayer = -1;
    std::shared_ptr<BulletSettings> bulletSettings = std::make_shared<BulletSettings>();
};

}  // namespace zr::test
