#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/math/Random.h"

#include "tools/Pooling.h"
#include "world/ZombieCreator.h"
#include "world/ZombieCreatorPointController.h"
#include "world/ZombiePointShuffle.h"
#include "world/zombies/ZombieWorld.h"

namespace zr::test {
namespace {

class ZombiePlacement : public ZombieWorld {
  public:
    // The pool registry: bullets (none here) in group 0, the zombie pools in group 1.
    Pooling& MakePools(bool withZombies = true) {
        t.world.BeginBuild();
        auto& pooling = t.world.CreateGameObject("Pools").AddComponent<Pooling>();
        pooling.PoolSettings.push_back({"Bullets", {}});
        if (withZombies) pooling.PoolSettings.push_back(ZombiePrefabs::MakePoolGroup());
        t.world.EndBuild();
        return pooling;
    }
    // A creator with one point per type, a metre apart along x.
    ZombieCreator& MakeCreator(const std::vector<ZombieTypes>& types) {
        t.world.BeginBuild();
        GameObject& level = t.world.CreateGameObject("Level");
        auto& creator = level.AddComponent<ZombieCreator>();
        float x = 0.0f;
        for (const ZombieTypes type : types) {
            GameObject& point = t.world.CreateGameObject("Point", &level);
            point.GetTransform().SetPosition({x, 0, 30});
            point.AddComponent<ZombieCreatorPointController>().ZombieType = type;
            x += 1.0f;
        }
        t.world.EndBuild();
        return creator;
    }
    Pool& ZombiePool(Pooling& pooling, ZombieTypes type) {
        return *pooling.PoolSettings[1].PoolObjects[static_cast<std::size_t>(type)];
    }
    // The spawned zombie standing on `point`, or null.
    ZombieController* ZombieOn(const Transform& point) {
        for (ZombieController* zombie : t.world.FindAll<ZombieController>()) {
            if (zombie->GetTransform().Position() == point.Position()) return zombie;
        }
        return nullptr;
    }
};

TEST_F(ZombiePlacement, ActivePointsGetAZombieOfTheirTypeInHierarchyOrder) {
    Pooling& pools = MakePools();
    ZombieCreator& creator = MakeCreator(
        {ZombieTypes::ManV1, ZombieTypes::GirlV2, ZombieTypes::Police, ZombieTypes::FatV3,
         ZombieTypes::ManV1, ZombieTypes::GirlV3, ZombieTypes::ManV2});
    Transform& level = creator.GetTransform();
    level.GetChild(3).GetGameObject().SetActive(false);
    level.GetChild(5).GetGameObject().GetComponent<ZombieCreatorPointController>()->SetEnabled(
        false);
    t.Step();

    std::vector<Transform*> expected;
    for (const int i : {0, 1, 2, 4, 6})
        expected.push_back(&level.GetChild(i));
    ASSERT_EQ(creator.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(creator.points[i].Get(), expected[i]) << i;
        ZombieController* zombie = ZombieOn(*expected[i]);
        ASSERT_NE(zombie, nullptr) << i;
        const ZombieTypes type =
            expected[i]->GetGameObject().GetComponent<ZombieCreatorPointController>()->ZombieType;
        EXPECT_EQ(zombie->GetGameObject().GetName(), ZombiePrefabs::PrefabName(type));
        EXPECT_TRUE(zombie->GetGameObject().ActiveInHierarchy());
    }
    EXPECT_EQ(t.world.FindAll<ZombieController>().size(), 5u) << "skipped points stay empty";
    EXPECT_EQ(ZombieOn(level.GetChild(3)), nullptr);
    EXPECT_EQ(ZombiePool(pools, ZombieTypes::ManV1).activeItems.size(), 2u);
}

TEST_F(ZombiePlacement, PointNitroReachesTheMeterWhenItsZombieDies) {
    MakePools();
    ZombieCreator& creator = MakeCreator({ZombieTypes::GirlV1, ZombieTypes::GirlV1});
    creator.GetTransform()
        .GetChild(1)
        .GetGameObject()
        .GetComponent<ZombieCreatorPointController>()
        ->GetNitroAmount = 0.8f;
    t.Step();
    ZombieOn(creator.GetTransform().GetChild(0))->OnZombieDead(DeadTypes::Gun);
    ZombieOn(creator.GetTransform().GetChild(1))->OnZombieDead(DeadTypes::Gun);
    EXPECT_EQ(Lines()[1], "Nitro 0.35");
    EXPECT_EQ(Lines()[5], "Nitro 0.8");
}

TEST_F(ZombiePlacement, SixthZombieOfOneTypeGrowsItsPool) {
    Pooling& pools = MakePools();
    Pool& police = ZombiePool(pools, ZombieTypes::Police);
    ASSERT_EQ(police.passiveItems.size(), 5u);
    MakeCreator(std::vector<ZombieTypes>(6, ZombieTypes::Police));
    t.Step();
    EXPECT_EQ(police.activeItems.size(), 6u) << "six different copies";
    EXPECT_EQ(police.passiveItems.size(), 4u) << "grown by its increment of 5";
    EXPECT_EQ(t.world.FindAll<ZombieController>().size(), 6u);
}

TEST_F(ZombiePlacement, MissingZombiePoolsAreReportedAndSpawnNothing) {
    MakePools(false);
    MakeCreator({ZombieTypes::ManV1});
    t.Step();
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no zombie pool group 1"));
    EXPECT_TRUE(t.world.FindAll<ZombieController>().empty());
}

TEST_F(ZombiePlacement, ShippedSettingsAssetLoadsCleanAndTakesTheCarLayers) {
    World fresh;  // the game's own assets folder
    const auto loaded = ZombiePrefabs::LoadSettings(fresh, 0b1000u);
    EXPECT_EQ(t.log.Count(LogLevel::Warning) + t.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(loaded->CheckLayers, 0b1000u);
    EXPECT_GT(loaded->CheckRadiusAmount, 0.0f);
    EXPECT_GT(loaded->Damping, 0.0f);
    EXPECT_FLOAT_EQ(loaded->DisableDeadZombieDelay, 3.0f);
}

TEST_F(ZombiePlacement, ShuffleDrawsEveryTypeAndNothingElse) {
    Random::Seed(3);
    std::array<int, 9> seen{};
    for (int i = 0; i < 900; ++i) {
        const int type = static_cast<int>(ZombiePointShuffle::GetRandomZombieType());
        ASSERT_GE(type, 0);
        ASSERT_LT(type, 9);
        ++seen[static_cast<std::size_t>(type)];
    }
    for (const int count : seen)
        EXPECT_GT(count, 50);

    ZombieCreator& creator = MakeCreator(std::vector<ZombieTypes>(40, ZombieTypes::ManV1));
    creator.GetTransform().GetChild(7).GetGameObject().SetActive(false);
    creator.GetGameObject().AddComponent<ZombiePointShuffle>().RandomizeChildZombieTypes();
    int changed = 0;
    for (ZombieCreatorPointController* point :
         creator.GetGameObject().GetComponentsInChildren<ZombieCreatorPointController>(true))
        changed += point->ZombieType != ZombieTypes::ManV1 ? 1 : 0;
    EXPECT_GT(changed, 25) << "each point draws its own type, inactive ones included";
}

}  // namespace
}  // namespace zr::test
