/*
 * Checks how creator points turn into pooled zombies, when zombies and corpses stop being
 * simulated, and how the settings of each kind are loaded. The placement tests build pools first,
 * then a level with points, and the first step afterwards does the spawning, so points must be
 * altered before it. The sleep and freeze tests move a car and switch cameras to cross distance
 * limits taken from ZombieSleep, so they follow when those constants change. The settings tests
 * load through a separate World, whose messages still arrive in the fixture's log.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <vector>

#include "content/ZombieRig.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/math/Random.h"
#include "platform/render/RenderSettings.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Rigidbody.h"
#include "tools/Pooling.h"
#include "world/CameraManager.h"
#include "world/ZombieCreator.h"
#include "world/ZombieCreatorPointController.h"
#include "world/ZombiePointShuffle.h"
#include "world/ZombieRagDollController.h"
#include "world/zombies/ZombieWorld.h"

namespace zr::test {
namespace {

// Adds builders for pools and creator points to the zombie fixture. MakePools has to run before
// the step that spawns, and ZombiePool works only with the zombie group present.
class ZombiePlacement : public ZombieWorld {
  public:
    // The pool registry: bullets (none here) in group 0, the zombie pools in group 1.
    Pooling& MakePools(bool withZombies = true) {
        t.world.BeginBuild();
        auto& pooling = t.world.CreateGameObject("Pools").AddComponent<Pooling>();
        // The empty group is there for its place in the list: it puts the zombies at index 1,
        // where ZombiePool and the creator look for them.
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
            // Points become children in the order of the list, so GetChild(i) is the point made
            // for types[i].
            GameObject& point = t.world.CreateGameObject("Point", &level);
            point.GetTransform().SetPosition({x, 0, 30});
            point.AddComponent<ZombieCreatorPointController>().ZombieType = type;
            x += 1.0f;
        }
        t.world.EndBuild();
        return creator;
    }
    Pool& ZombiePool(Pooling& pooling, ZombieTypes type) {
        // The enum's value is used directly as the index, so the pool group must list its pools in
        // the order of ZombieTypes.
        return *pooling.PoolSettings[1].PoolObjects[static_cast<std::size_t>(type)];
    }
    // The spawned zombie standing on `point`, or null.
    ZombieController* ZombieOn(const Transform& point) {
        for (ZombieController* zombie : t.world.FindAll<ZombieController>()) {
            // Exact comparison finds a zombie only while it still stands where it was spawned.
            // Once it has walked off the result is null, and callers that dereference it directly
            // rely on asking early.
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
    // Two ways to switch a point off: child 3 loses its whole object, child 5 only its component.
    // Both must be skipped, which leaves children 0, 1, 2, 4 and 6.
    level.GetChild(3).GetGameObject().SetActive(false);
    level.GetChild(5).GetGameObject().GetComponent<ZombieCreatorPointController>()->SetEnabled(
        false);
    t.Step();

    std::vector<Transform*> expected;
    for (const int i : {0, 1, 2, 4, 6})
        expected.push_back(&level.GetChild(i));
    // An assertion, because the loop below indexes creator.points by the expected size.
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
    // The two ManV1 points are children 0 and 4, so one pool serves both.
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
    // Each gun death writes four lines, KillText, Nitro, Money and Combo, so the two nitro lines
    // are at 1 and 1 + 4 = 5. The first point was left alone and shows the default of 0.35.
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
    // Five copies were ready; the sixth request adds five more, and 5 + 5 - 6 leaves four waiting.
    EXPECT_EQ(police.passiveItems.size(), 4u) << "grown by its increment of 5";
    EXPECT_EQ(t.world.FindAll<ZombieController>().size(), 6u);
}

TEST_F(ZombiePlacement, ZombiesOutOfSightSleepUntilTheCarComesNear) {
    MakePools();
    ZombieCreator& creator = MakeCreator({ZombieTypes::ManV1, ZombieTypes::FatV1});
    RenderSettings& look = RenderSettings::Of(t.world);
    look.fog = true;
    look.fogEndDistance = 100.0f;
    // The limit is the fog's end plus the camera's allowance, computed here so that the car can be
    // put 2 units outside it and later 3 units inside.
    const float reach = look.fogEndDistance + ZombieSleep::kCameraReach;
    GameObject& car = MakeCar({0, 0, 30 - reach - 2});  // just out of reach of both (z = 30)
    t.Step(2);
    std::vector<Animator*> animators;
    for (ZombieController* zombie : t.world.FindAll<ZombieController>())
        animators.push_back(zombie->animator.Get());
    ASSERT_EQ(animators.size(), 2u);
    const Transform& spine = *ZombieOn(creator.GetTransform().GetChild(0))
                                  ->GetTransform()
                                  .FindDescendant(ZombieRig::kSpine);
    // A copy of the rotation, while spine refers to the live bone, so the two can be compared
    // after more steps.
    const glm::quat held = spine.LocalRotation();
    t.Step(30);
    for (const Animator* animator : animators)
        EXPECT_TRUE(animator->IsAsleep());
    EXPECT_EQ(spine.LocalRotation(), held) << "a sleeping zombie is not posed";

    car.GetTransform().SetPosition({0, 0, 30 - reach + 3});
    t.Step();
    for (const Animator* animator : animators)
        EXPECT_FALSE(animator->IsAsleep()) << "within reach again";
    // Also gives the earlier check its meaning: this bone does move once the animator is awake.
    EXPECT_NE(spine.LocalRotation(), held);

    look.fog = false;  // then anything may be seen, however far
    // The gap is now 1030 units, far beyond the earlier limit, so only the missing fog can keep
    // them awake.
    car.GetTransform().SetPosition({0, 0, -1000});
    t.Step();
    for (const Animator* animator : animators)
        EXPECT_FALSE(animator->IsAsleep());
}

// The car drives along +z past a corpse; the level's mode cameras decide who films.
TEST_F(ZombiePlacement, CorpsesFreezeOnceBehindTheDrivingCameraAndThawWhenTheyMayBeSeen) {
    MakePools();
    GameObject& modes = t.world.CreateGameObject("Cameras");
    auto& cameras = modes.AddComponent<CameraManager>();
    for (const char* name : {"Player", "Menu", "End"}) {
        GameObject& object = t.world.CreateGameObject(name);
        cameras.virtualCameras.emplace_back(&object.AddComponent<VirtualCamera>());
    }
    cameras.ChangeCamera(PlayerCameraTypes::Player, 0.0f);
    ZombieCreator& creator = MakeCreator({ZombieTypes::ManV1});  // at z = 30
    GameObject& car = MakeCar({20, 0, 20});  // beside the road: it never touches the corpse
    t.Step();
    ZombieController& zombie = *ZombieOn(creator.GetTransform().GetChild(0));
    ZombieRagDollController& ragdoll = *zombie.zombieRagDollController;
    zombie.OnZombieDead(DeadTypes::Gun);
    const Transform& hips = zombie.ragDollHip->GetTransform();
    // Positive once the car has passed the corpse. It starts near 20 - 30 = -10 and is measured
    // from the live hips, so a sliding corpse changes it too.
    const auto behind = [&] { return car.GetTransform().Position().z - hips.Position().z; };
    const auto sleepingBones = [&] {
        int sleeping = 0;
        // IsSleeping counts as 0 or 1, so the sum can be compared with 0 or with the full number
        // of limbs.
        for (const Ref<Rigidbody>& bone : ragdoll.limbsRigidbodies)
            sleeping += bone->IsSleeping();
        return sleeping;
    };
    // Drives one step at a time and may overshoot the gap by up to a step of 0.6. It has no other
    // way out, so the car must be gaining on the corpse.
    const auto driveTo = [&](float gap) {
        while (behind() < gap)
            Drive(car, {0, 0, 0.6f}, 1);
    };

    const Rigidbody& hipBody = *ragdoll.HipBody();
    t.Step();
    // The collision mode follows the car: costlier swept detection while contact is possible,
    // Discrete once the car has gone by.
    EXPECT_NE(hipBody.GetCollisionDetectionMode(), CollisionDetectionMode::Discrete)
        << "swept while the car may meet it";
    driveTo(ZombieSleep::kFreezeBehind - 0.5f);
    EXPECT_FALSE(ragdoll.IsFrozen()) << "the driving camera may still see it";
    EXPECT_EQ(hipBody.GetCollisionDetectionMode(), CollisionDetectionMode::Discrete)
        << "the car has left it";
    // Only the active camera differs from the driving case: the gap is now past the freeze
    // distance, yet the corpse must stay live.
    cameras.ChangeCamera(PlayerCameraTypes::End, 0.0f);  // it looks back along the road
    driveTo(ZombieSleep::kFreezeBehind + 3.0f);
    EXPECT_FALSE(ragdoll.IsFrozen()) << "the end camera may see it";

    cameras.ChangeCamera(PlayerCameraTypes::Player, 0.0f);
    // Thrown after the car faster than it drives: it would come back into view.
    const auto throwBones = [&](float speed) {
        for (const Ref<Rigidbody>& bone : ragdoll.limbsRigidbodies)
            bone->SetVelocity({0, 0, speed});
    };
    throwBones(45.0f);
    Drive(car, {0, 0, 0.6f}, 2);  // 30 units a second
    // Rules out distance as the reason: the corpse is far enough back to freeze, and only its
    // speed of 45 against the car's 30 prevents it.
    ASSERT_GE(behind(), ZombieSleep::kFreezeBehind);
    EXPECT_FALSE(ragdoll.IsFrozen()) << "gaining on the car";
    throwBones(0.0f);
    Drive(car, {0, 0, 0.6f}, 2);
    ASSERT_TRUE(ragdoll.IsFrozen());
    const glm::vec3 held = hips.Position();
    // Another 12 units of driving, during which a frozen corpse must not shift at all.
    Drive(car, {0, 0, 0.6f}, 20);
    EXPECT_EQ(hips.Position(), held);
    EXPECT_EQ(sleepingBones(), static_cast<int>(ragdoll.limbsRigidbodies.size()));

    // Adding kThawBehind - behind() - 0.5 to the present gap leaves exactly kThawBehind - 0.5,
    // just inside the thaw limit whatever the gap was.
    car.GetTransform().Translate({0, 0, ZombieSleep::kThawBehind - behind() - 0.5f});
    t.Step(2);
    EXPECT_FALSE(ragdoll.IsFrozen()) << "the road took the car back towards it";
    EXPECT_EQ(sleepingBones(), 0);

    // Freezes the corpse a second time, so that the camera change below is the one thing that can
    // thaw it.
    driveTo(ZombieSleep::kFreezeBehind + 2.0f);
    Drive(car, {0, 0, 0.6f}, 2);
    ASSERT_TRUE(ragdoll.IsFrozen());
    cameras.ChangeCamera(PlayerCameraTypes::End, 0.0f);
    Drive(car, {0, 0, 0.6f}, 2);
    EXPECT_FALSE(ragdoll.IsFrozen()) << "thawed for the end camera";
    EXPECT_EQ(sleepingBones(), 0);

    // The zombie died well before this point, so three more seconds pass its removal time even
    // though it was frozen for part of it.
    t.StepSeconds(3.0f);
    EXPECT_FALSE(zombie.GetGameObject().ActiveSelf()) << "removed after the delay as ever";
}

// A corpse in view that the car has left tumbles untouched, comes to rest on the ground and
// freezes there; thrown up it thaws and never freezes in the air; in the car's path it tumbles
// again, and the car shoves it as ever.
TEST_F(ZombiePlacement, CorpsesOnTheGroundComeToRestAndFreezeButNeverInTheAir) {
    // Has to be set before the spawn and the death below; with the usual three seconds the corpse
    // would vanish in the middle of the test.
    settings->DisableDeadZombieDelay = 20.0f;  // time to watch
    MakePools();
    ZombieCreator& creator = MakeCreator({ZombieTypes::ManV1});  // at z = 30
    GameObject& car = MakeCar({20, 0, 40});
    t.Step();
    ZombieController& zombie = *ZombieOn(creator.GetTransform().GetChild(0));
    ZombieRagDollController& ragdoll = *zombie.zombieRagDollController;
    zombie.OnZombieDead(DeadTypes::Gun);
    const Transform& hips = zombie.ragDollHip->GetTransform();
    const float step = t.world.time.fixedDeltaTime;
    // Steps until the corpse freezes or the time is used up, and returns whether it froze. It
    // stops at the first frozen step, so the seconds are an upper limit.
    const auto settleFor = [&](float seconds) {
        for (float s = 0.0f; s < seconds && !ragdoll.IsFrozen(); s += step)
            t.Step();
        return ragdoll.IsFrozen();
    };

    // Ends two steps short of the tumble time, so rounding in the summed steps cannot carry it
    // over the limit.
    settleFor(ZombieSleep::kTumbleSeconds - 2.0f * step);
    EXPECT_FALSE(ragdoll.IsSettling() || ragdoll.IsFrozen()) << "the impact tumble is untouched";
    ASSERT_TRUE(settleFor(2.5f)) << "a corpse on the ground comes to rest";
    EXPECT_TRUE(ragdoll.IsSettling());
    const glm::vec3 held = hips.Position();
    EXPECT_LT(held.y, 0.5f) << "on the ground";
    t.Step(20);
    EXPECT_EQ(hips.Position(), held);
    for (const Ref<Rigidbody>& bone : ragdoll.limbsRigidbodies)
        EXPECT_TRUE(bone->IsSleeping());

    for (const Ref<Rigidbody>& bone : ragdoll.limbsRigidbodies)
        bone->SetVelocity({0, 6, 0});
    t.Step();
    EXPECT_FALSE(ragdoll.IsFrozen() || ragdoll.IsSettling()) << "thrown: tumbling again";
    float airborne = 0.0f;
    for (float s = 0.0f; s < 1.0f; s += step) {
        t.Step();
        // Steps with the hips less than 0.3 above the resting height are skipped, since the body
        // may be touching the ground there.
        if (hips.Position().y < held.y + 0.3f) continue;
        airborne += step;
        ASSERT_FALSE(ragdoll.IsFrozen() || ragdoll.IsSettling()) << "in the air at " << s;
    }
    // Shows that the loop really tested a flight; otherwise skipping every step would pass
    // unnoticed.
    EXPECT_GT(airborne, 0.5f);
    ASSERT_TRUE(settleFor(3.0f)) << "down again, it rests again";

    const glm::vec3 lying = hips.Position();
    // Low enough that its pusher meets a body lying flat, 6 short of it.
    car.GetTransform().SetPosition({lying.x, -0.3f, lying.z - 6.0f});
    t.Step(2);
    EXPECT_FALSE(ragdoll.IsFrozen() || ragdoll.IsSettling()) << "in the car's path";
    // Thirty steps of 0.3 make 9 units, from 6 short of the body to 3 beyond where it lay.
    Drive(car, {0, 0, 0.3f}, 30);  // 15 units a second through it
    EXPECT_GT(glm::distance(hips.Position(), lying), 0.5f) << "pushed as ever";
}

TEST_F(ZombiePlacement, MissingZombiePoolsAreReportedAndSpawnNothing) {
    // Leaves only the empty bullet group, so index 1 does not exist when the creator asks for it.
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
    // The layer mask comes from the argument, not from a default, so the caller decides which
    // layers count as the car.
    EXPECT_EQ(loaded->CheckLayers, 0b1000u);
    EXPECT_GT(loaded->CheckRadiusAmount, 0.0f);
    EXPECT_GT(loaded->Damping, 0.0f);
    EXPECT_FLOAT_EQ(loaded->DisableDeadZombieDelay, 3.0f);
}

// The kinds differ in play, moderately: the fat ones brake the car hardest (about 1.3 times
// the speed loss takes 1.2), the police chase fastest, no value strays far from the men's.
TEST_F(ZombiePlacement, ShippedKindsDifferModerately) {
    World fresh;
    const auto shared = ZombiePrefabs::LoadSettings(fresh, 0b1000u);
    const auto kinds = ZombiePrefabs::LoadKindSettings(fresh, shared, 0b1000u);
    EXPECT_EQ(t.log.Count(LogLevel::Warning) + t.log.Count(LogLevel::Error), 0);
    const ZombieSettings& man = *kinds[0];
    const ZombieSettings& fat = *kinds[static_cast<int>(ZombieTypes::FatV2)];
    const ZombieSettings& police = *kinds[static_cast<int>(ZombieTypes::Police)];
    // These compare pointers: the men use the shared object itself, and the fat variants have one
    // object between them. Changing settings through one type therefore changes them for the
    // others that hold it.
    EXPECT_EQ(kinds[static_cast<int>(ZombieTypes::ManV2)], shared);
    EXPECT_EQ(kinds[static_cast<int>(ZombieTypes::FatV1)],
              kinds[static_cast<int>(ZombieTypes::FatV3)]);
    EXPECT_NEAR(fat.HitBrakeMultiplier, 1.2f, 0.05f);
    EXPECT_GT(fat.MassScale, man.MassScale);
    for (const auto& kind : kinds) {
        EXPECT_EQ(kind->CheckLayers, 0b1000u);
        // Not strict, because the police and the fat kind are in the list as well and are compared
        // with themselves.
        EXPECT_LE(kind->MoveSpeed, police.MoveSpeed);
        EXPECT_LE(kind->HitBrakeMultiplier, fat.HitBrakeMultiplier);
        // Each pair holds the kind's value and the man's. For a baseline of 1 the allowed range is
        // 0.75 to 1.5.
        for (const auto& [value, baseline] :
             {std::pair{kind->BodyScale, man.BodyScale}, std::pair{kind->MassScale, man.MassScale},
              std::pair{kind->MoveSpeed, man.MoveSpeed}}) {
            EXPECT_GE(value, baseline * 0.75f);
            EXPECT_LE(value, baseline * 1.5f);
        }
    }
}

// A kind's file lists only what differs; a broken one is reported and its kind plays as the
// shared settings; a value out of range is pulled in with a warning.
TEST_F(ZombiePlacement, KindFilesLayOverTheSharedSettings) {
    World fresh;
    fresh.assets = AssetLibrary(t.data.Path());
    // Each stream is a temporary that is destroyed at the end of its statement, which flushes and
    // closes the file before the loading below reads it.
    std::ofstream(t.data.Path() / "ZombieSettings.json")
        << R"({"$type": "ZombieSettings", "CheckRadiusAmount": 9, "MoveSpeed": 4})";
    std::ofstream(t.data.Path() / "ZombieSettingsMan.json") << R"({"MassScale": 500})";
    std::ofstream(t.data.Path() / "ZombieSettingsFat.json")
        << R"({"MoveSpeed": 3, "MassScale": 2})";
    // Two ways to be broken while still being valid JSON: an array where an object belongs, and an
    // object that declares another type.
    std::ofstream(t.data.Path() / "ZombieSettingsGirl.json") << "[1, 2]";
    std::ofstream(t.data.Path() / "ZombieSettingsPolice.json") << R"({"$type": "CarSettings"})";
    const auto shared = ZombiePrefabs::LoadSettings(fresh, 0b10u);
    const auto kinds = ZombiePrefabs::LoadKindSettings(fresh, shared, 0b10u);
    const ZombieSettings& fat = *kinds[static_cast<int>(ZombieTypes::FatV1)];
    // Shows the layering: 3 replaces the shared 4, while the radius of 9, which the fat file does
    // not mention, comes through from the shared file.
    EXPECT_EQ(fat.MoveSpeed, 3.0f);
    EXPECT_EQ(fat.MassScale, 2.0f);
    EXPECT_EQ(fat.CheckRadiusAmount, 9.0f);
    EXPECT_EQ(fat.CheckLayers, 0b10u);
    // Pointer equality: a rejected file yields the shared object itself, not a copy with default
    // values.
    EXPECT_EQ(kinds[static_cast<int>(ZombieTypes::GirlV1)], shared);
    EXPECT_EQ(kinds[static_cast<int>(ZombieTypes::Police)], shared);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "ZombieSettingsGirl"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "ZombieSettingsPolice"));
    // 500 is pulled down to the upper limit of 5 and the kind's file still counts, unlike the two
    // rejected ones.
    EXPECT_EQ(kinds[static_cast<int>(ZombieTypes::ManV1)]->MassScale, 5.0f) << "a typo kept sane";
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "MassScale = 500"));
}

TEST_F(ZombiePlacement, ShuffleDrawsEveryTypeAndNothingElse) {
    Random::Seed(3);
    std::array<int, 9> seen{};
    for (int i = 0; i < 900; ++i) {
        const int type = static_cast<int>(ZombiePointShuffle::GetRandomZombieType());
        // The range is asserted first because the value then indexes the array of nine.
        ASSERT_GE(type, 0);
        ASSERT_LT(type, 9);
        ++seen[static_cast<std::size_t>(type)];
    }
    for (const int count : seen)
        EXPECT_GT(count, 50);

    ZombieCreator& creator = MakeCreator(std::vector<ZombieTypes>(40, ZombieTypes::ManV1));
    creator.GetTransform().GetChild(7).GetGameObject().SetActive(false);
    // Called directly, with no pools and no step, so only the points' types change and no zombie
    // is spawned.
    creator.GetGameObject().AddComponent<ZombiePointShuffle>().RandomizeChildZombieTypes();
    int changed = 0;
    for (ZombieCreatorPointController* point :
         creator.GetGameObject().GetComponentsInChildren<ZombieCreatorPointController>(true))
        changed += point->ZombieType != ZombieTypes::ManV1 ? 1 : 0;
    // With nine types about 8 in 9 points should change, near 35 of the 40, so 25 leaves a wide
    // margin.
    EXPECT_GT(changed, 25) << "each point draws its own type, inactive ones included";
}

}  // namespace
}  // namespace zr::test
