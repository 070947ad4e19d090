// The roof weapon's aim and fire, and the bullets' flight, hit and return.

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "car/weapon/WeaponWorld.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "tools/DistanceComparer.h"

namespace zr::test {
namespace {

class SlowFrames : public WeaponWorld {
  protected:
    SlowFrames() : WeaponWorld(0.2f) {}
};

TEST_F(SlowFrames, FiresOnTheFirstFrameThenEveryFireRateDroppingTheSurplus) {
    MakePools();
    bulletSettings->MovementSpeed = 0.0f;  // bullets stay out, so each shot can be counted
    MakeZombie({0, 0, 5});
    MakeWeapon({0, 0, 0}, Settings(0.5f));
    std::vector<std::size_t> shots;
    for (int frame = 0; frame < 7; ++frame) {
        t.Step();
        shots.push_back(BulletPool(WeaponTypes::Gun).activeItems.size());
    }
    // 0.2 + 0.2 + 0.2 reaches 0.5 on the third frame after a shot; the 0.1 over is lost.
    EXPECT_EQ(shots, (std::vector<std::size_t>{1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(WeaponWorld, TargetsTheNearestZombieAndTurnsAboutTheVerticalOnly) {
    MakePools();
    bulletSettings->MovementSpeed = 0.0f;  // the target must live
    ZombieController& near = MakeZombie({3, 0, 0});
    MakeZombie({0, 0, -4});
    // A nearer shape on a layer the weapon does not look for is ignored.
    GameObject& crate = t.world.CreateGameObject("Crate");
    crate.GetTransform().SetPosition({0, 0, 1});
    crate.AddComponent<SphereCollider>(SphereColliderSettings{.isTrigger = true});
    WeaponController& weapon = MakeWeapon({0, 2, 0}, Settings(10.0f, 8.0f, 2.0f));

    t.Step();
    EXPECT_EQ(weapon.closestObject.Get(), near.zombieObject.Get());
    const glm::quat start = weapon.rotateTarget->Rotation();
    EXPECT_GT(start.y, 0.0f) << "part of the way toward +X";
    EXPECT_LT(glm::degrees(glm::angle(start)), 89.0f) << "only a Damping x dt share per step";

    t.StepSeconds(5.0f);
    const glm::quat turned = weapon.rotateTarget->Rotation();
    EXPECT_NEAR(turned.x, 0.0f, 1e-4f) << "the target is below the weapon, yet no pitch";
    EXPECT_NEAR(turned.z, 0.0f, 1e-4f);
    const glm::vec3 forward = turned * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(turned), 1.0f, 1e-4f);
}

TEST_F(WeaponWorld, DeadTargetStopsTheFiringAtOnceUntilAnotherZombieIsFound) {
    MakePools();
    bulletSettings->MovementSpeed = 0.0f;
    ZombieController& first = MakeZombie({0, 0, 5});
    WeaponController& weapon = MakeWeapon({0, 0, 0}, Settings(0.1f));
    t.Step();
    Pool& pool = BulletPool(WeaponTypes::Gun);
    ASSERT_EQ(pool.activeItems.size(), 1u);

    first.OnZombieDead(DeadTypes::Car);  // its shapes leave the layer "Zombie"
    t.StepSeconds(1.0f);
    EXPECT_EQ(pool.activeItems.size(), 1u);
    EXPECT_EQ(weapon.closestObject.Get(), first.zombieObject.Get()) << "kept, never cleared";

    ZombieController& second = MakeZombie({2, 0, 2});
    t.Step();
    EXPECT_EQ(weapon.closestObject.Get(), second.zombieObject.Get());
    t.StepSeconds(0.5f);
    EXPECT_GE(pool.activeItems.size(), 4u);
}

// Searches repeat within a physics step (one per shape in the trigger): each must see what
// changed since the last one, as a search from scratch does.
TEST_F(WeaponWorld, EverySearchInAStepSeesMovesDeathsAndDisables) {
    MakePools();
    bulletSettings->MovementSpeed = 0.0f;
    GameObject& a = *MakeZombie({2, 0, 0}).zombieObject.Get();
    GameObject& b = *MakeZombie({0, 0, 4}).zombieObject.Get();
    GameObject& c = *MakeZombie({-5, 0, 0}).zombieObject.Get();
    const WeaponSettings settings = Settings(10.0f);
    WeaponController& weapon = MakeWeapon({0, 0, 0}, settings);
    t.Step();
    const auto fresh = [&] {
        const std::vector<Collider*> hits = PhysicsWorld::Of(t.world).OverlapSphere(
            weapon.GetTransform().Position(), settings.CheckRadiusAmount, settings.CheckLayers);
        const auto nearest =
            std::min_element(hits.begin(), hits.end(), DistanceComparer(&weapon.GetTransform()));
        return nearest == hits.end() ? nullptr : &(*nearest)->GetGameObject();
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        GameObject* expected;
    };
    const Case cases[] = {
        {"nothing", [] {}, &a},
        // The step's poses stay in the search; the distances are today's.
        {"a walks off",
         [&] {
             a.GetTransform().SetPosition({7.5f, 0, 0});
         },
         &b},
        {"b dies", [&] { b.SetLayer(deadLayer); }, &c},
        {"c is disabled", [&] { c.GetComponent<SphereCollider>()->SetEnabled(false); }, &a},
        {"c comes back", [&] { c.GetComponent<SphereCollider>()->SetEnabled(true); }, &c},
        {"b lives again", [&] { b.SetLayer(zombieLayer); }, &b},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        weapon.FindClosestEnemy();  // the search before the change, kept
        k.apply();
        weapon.FindClosestEnemy();
        EXPECT_EQ(weapon.closestObject.Get(), fresh());
        EXPECT_EQ(weapon.closestObject.Get(), k.expected);
    }
}

TEST_F(WeaponWorld, ShotBulletHomesOnAMovingZombieKillsItAndGoesBackToItsPool) {
    MakePools();
    bulletSettings->MovementSpeed = 20.0f;
    ZombieController& zombie = MakeZombie({0, 0, 6});
    WeaponSettings settings = Settings(10.0f);
    settings.WeaponType = WeaponTypes::MachineGun;
    MakeWeapon({0, 0, 0}, settings);
    t.Step();
    Pool& pool = BulletPool(WeaponTypes::MachineGun);
    ASSERT_EQ(pool.activeItems.size(), 1u);
    GameObject* bullet = pool.activeItems.begin()->second.Get();
    EXPECT_NEAR(bullet->GetTransform().Position().z, 1.0f, 1e-4f) << "put at the muzzle";
    t.Step();
    EXPECT_NEAR(glm::distance(bullet->GetTransform().Position(), glm::vec3(0, 0, 1)), 20.0f * t.dt,
                1e-4f)
        << "one frame of flight";
    EXPECT_EQ(bullet->GetComponent<BulletController>()->weaponTypes, WeaponTypes::MachineGun);

    // The zombie walks sideways; the bullet follows the aim point, not where it was.
    for (int frame = 0; frame < 60 && !zombie.isDead; ++frame) {
        zombie.GetTransform().Translate({0.1f, 0, 0});
        t.Step();
    }
    EXPECT_TRUE(zombie.isDead);
    EXPECT_GT(zombie.GetTransform().Position().x, 0.5f);
    EXPECT_TRUE(pool.activeItems.empty());
    EXPECT_FALSE(bullet->ActiveSelf());
    EXPECT_EQ(SA::GetDeathZombie(), 1);
}

TEST_F(WeaponWorld, BulletHitsOnlyOnceWithinStoppingDistanceAfterItsStep) {
    struct Case {
        float distance;  // from the aim point before the step of 0.5
        bool hits;
    };
    for (const Case c : {Case{1.2f, true}, Case{1.6f, false}, Case{0.3f, true}}) {
        SCOPED_TRACE(c.distance);
        ZombieController& zombie = MakeZombie({0, 0, 0});
        bulletSettings->MovementSpeed = 0.5f / t.dt;
        bulletSettings->StoppingDistance = 1.0f;
        GameObject& bullet = t.world.CreateGameObject("Bullet");
        bullet.GetTransform().SetPosition({0, 1, -c.distance});
        auto& controller = bullet.AddComponent<BulletController>();
        controller.bulletSettings = bulletSettings;
        controller.InitBullet(zombie.GetTransform(), *zombie.bulletTarget.Get(), WeaponTypes::Gun);
        t.Step();
        EXPECT_EQ(zombie.isDead, c.hits);
        // No pool owns it: a hit bullet is still taken out of play.
        EXPECT_EQ(bullet.ActiveSelf(), !c.hits);
        t.world.DestroyImmediate(bullet);
        t.world.DestroyImmediate(zombie.GetGameObject());
    }
}

TEST_F(WeaponWorld, BrokenWiringLogsAndNeverCrashes) {
    MakePools(1);  // no pool for the machine gun
    MakeZombie({0, 0, 3});
    WeaponSettings settings = Settings(0.1f);
    settings.WeaponType = WeaponTypes::MachineGun;
    MakeWeapon({0, 0, 0}, settings);
    // A zombie-layer shape that leads to no zombie.
    GameObject& stray = t.world.CreateGameObject("Stray");
    stray.SetLayer(zombieLayer);
    stray.GetTransform().SetPosition({0, 0, -6});
    stray.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
    stray.AddComponent<SphereCollider>(SphereColliderSettings{.isTrigger = true});
    MakeWeapon({0, 0, -7}, Settings(0.1f));
    t.StepSeconds(0.3f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no pool for weapon type 1"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "leads to nothing to shoot"));
    EXPECT_TRUE(BulletPool(WeaponTypes::Gun).activeItems.empty());

    // A bullet whose zombie is gone goes back to its pool without a kill.
    ZombieController& zombie = MakeZombie({20, 0, 20});
    GameObject* bullet = BulletPool(WeaponTypes::Gun).GetItem();
    ASSERT_NE(bullet, nullptr);
    bullet->GetComponent<BulletController>()->InitBullet(
        zombie.GetTransform(), *zombie.bulletTarget.Get(), WeaponTypes::Gun);
    t.world.DestroyImmediate(zombie.GetGameObject());
    t.Step();
    EXPECT_FALSE(bullet->ActiveSelf());
    EXPECT_TRUE(BulletPool(WeaponTypes::Gun).activeItems.empty());
}

}  // namespace
}  // namespace zr::test
