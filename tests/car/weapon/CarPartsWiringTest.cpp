// The shipped car dressed with its parts, the shipped weapon assets and the bullet pools: the
// first Power purchase mounts the gun, which then shoots a zombie by itself.

#include "car/CarSettings.h"
#include "car/CarUpgradeController.h"
#include "car/weapon/WeaponWorld.h"
#include "content/CarPartsPrefabs.h"
#include "content/CarPrefab.h"
#include "platform/core/World.h"

namespace zr::test {
namespace {

// Puts the shipped car with its parts, the bullet pool and a zombie into one world and checks the
// chain from purchase to kill. For the first second no gun is shown and the zombie lives; the
// power purchase then activates the gun, which finds and kills the zombie within another second.
// The car prefab has to be registered before it can be instantiated by name.
TEST_F(WeaponWorld, ShippedCarMountsTheGunOnTheFirstPowerPurchaseAndItKills) {
    RegisterBulletPrefabs(t.world);
    t.world.BeginBuild();
    auto& pooling = t.world.CreateGameObject("Pooling").AddComponent<Pooling>();
    pooling.PoolSettings = {MakeBulletPoolGroup()};
    t.world.EndBuild();
    RegisterCarPrefab(t.world, std::make_shared<CarSettings>());
    GameObject* car = t.world.Instantiate("Car");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(EquipCarParts(*car), nullptr);
    ZombieController& zombie = MakeZombie({0, 0, 12});
    t.StepSeconds(1.0f);

    Transform& body = *car->GetTransform().FindDescendant("Body");
    GameObject& gun = body.FindDescendant("Gun")->GetGameObject();
    EXPECT_FALSE(gun.ActiveSelf());
    EXPECT_FALSE(body.FindDescendant("PushBar")->GetGameObject().ActiveSelf());
    Transform& spin = *car->GetTransform().FindDescendant("WheelFL")->Find("Spin");
    EXPECT_TRUE(spin.Find("Tyre")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(spin.Find("OffRoadTyre")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zombie.isDead) << "no weapon yet";

    // The bus call carries no level, so the counter must be raised before it. Level 2 stands for
    // the first purchase.
    SA::SaveData->powerUpgradeIndex = 2;
    BusSystem::CallUpgradePower();
    EXPECT_TRUE(gun.ActiveSelf());
    EXPECT_EQ(gun.GetLayer(), t.world.layers.NameToLayer(kWeaponLayer));
    auto* weapon = gun.GetComponent<WeaponController>();
    ASSERT_NE(weapon, nullptr);
    // The mask has one bit set, so the gun searches the zombie layer and no other.
    EXPECT_EQ(weapon->weaponSettings->CheckLayers, 1u << zombieLayer);
    EXPECT_GT(weapon->sphereVolume->Radius(), 12.5f);
    t.StepSeconds(1.0f);
    EXPECT_TRUE(zombie.isDead);
    // Broken wiring may show up only as a log entry, so a kill alone is not enough to pass.
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zr::test
