// The obstacle, pickup and finish templates and the car's death kit, met by a built car.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/BrokenCarController.h"
#include "car/CarController.h"
#include "car/CarSettings.h"
#include "content/CarPrefab.h"
#include "content/HazardPrefabs.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/Rigidbody.h"
#include "shell/SA.h"
#include "support/GameWorld.h"
#include "tools/BusSystem.h"
#include "world/ObstacleInteractionController.h"

namespace zr::test {
namespace {

// Drives a built car into instantiated obstacle, pickup and finish prefabs and checks what each
// meeting does to the car, the prefab and the event journal. The fixture subscribes the journal to
// four events before it builds the car, so the order of the meetings can be read back as text
// lines. The two driving tests fill the save record, place prefabs along z, start play and push
// the car through them; the moving obstacle is only watched from where it stands.
class HazardPrefabs : public GameWorld {
  protected:
    HazardPrefabs() {
        RegisterHazardPrefabs(t.world);
        journal->Listen(BusSystem::OnCarDead, "CarDead")
            .Listen(BusSystem::OnHitBrake, "HitBrake")
            .Listen(BusSystem::OnCollectNitro, "CollectNitro")
            .Listen(BusSystem::OnPlayerArriveFinishLine, "Arrive");
        GameObject& car = t.world.CreateGameObject("Car");
        BuildCar(car, std::make_shared<CarSettings>());
        controller = EquipCarDeath(car);
        carRoot = &car;
    }
    GameObject& Place(const char* prefab, glm::vec3 at) {
        GameObject* placed = t.world.Instantiate(prefab, at, glm::quat(1, 0, 0, 0));
        EXPECT_NE(placed, nullptr) << prefab;
        return *placed;
    }
    void Drive(float toZ) {
        while (carRoot->GetTransform().Position().z < toZ) {
            // The root is moved by hand, so the drive goes on after a crash and still reaches toZ.
            // A quarter unit per step brings the car up to a prefab gradually instead of jumping
            // over it: from 0 to 14 that is 56 moves.
            carRoot->GetTransform().Translate({0, 0, 0.25f});
            t.Step();
        }
    }

    GameObject* carRoot = nullptr;
    CarController* controller = nullptr;
};

TEST_F(HazardPrefabs, StaticObstacleWrecksTheBuiltCarIntoItsDressedWreck) {
    ASSERT_NE(controller, nullptr);
    // A fresh record, so only the two indices set below differ from the defaults; they decide how
    // the wreck is dressed.
    SA::SaveData.emplace();
    SA::SaveData->carArmorIndex = 1;
    SA::SaveData->carWheelIndex = 2;
    Place(kHazardObstaclePrefab, {0, 0, 10});
    t.Step();
    EXPECT_FALSE(controller->brokenBody->ActiveSelf());
    SA::StartGame(false);
    Drive(14.0f);
    // Comparing the whole list also proves a single death, although the car is pushed on to z 14,
    // past the obstacle at 10.
    EXPECT_EQ(journal->lines, std::vector<std::string>{"CarDead Accident"});
    EXPECT_FALSE(SA::IsGame());
    EXPECT_FALSE(controller->unBrokenBody->ActiveSelf());
    EXPECT_FALSE(controller->unBrokenWheels->ActiveSelf());
    ASSERT_TRUE(controller->brokenBody->ActiveInHierarchy());
    EXPECT_TRUE(controller->crashParticle->IsPlaying());
    EXPECT_EQ(controller->zombieJumpPositions.size(), 3u);
    t.Step();
    auto* broken = controller->brokenBody->GetComponent<BrokenCarController>();
    ASSERT_NE(broken, nullptr);
    std::vector<bool> armors;
    for (const auto& armor : broken->armors)
        armors.push_back(armor->ActiveSelf());
    // Armor adds up: saved index 1 shows pieces 0 and 1 and leaves 2 and 3 hidden.
    EXPECT_EQ(armors, (std::vector<bool>{true, true, false, false}));
    ASSERT_EQ(broken->brokenWheels.size(), 3u);
    // Wheels replace each other: saved index 2 shows the wheels of variant 2 alone.
    for (std::size_t v = 0; v < 3; ++v) {
        for (const auto& wheel : broken->brokenWheels[v].wheelsList)
            EXPECT_EQ(wheel->ActiveSelf(), v == 2) << "variant " << v;
    }
}

TEST_F(HazardPrefabs, FenceBreaksOncePickupFillsOnceAndTheFinishArrivesOnce) {
    SA::SaveData.emplace();
    // Comes back as the 0.5 in the HitBrake line below.
    SA::SaveData->hitBrakeDuration = 0.5f;
    GameObject& fence = Place(kBreakableObstaclePrefab, {0, 0, 10});
    GameObject& pickup = Place(kNitroPickupPrefab, {0, 0, 25});
    Place(kFinishLinePrefab, {0, 0, 40});
    t.Step();
    SA::StartGame(false);
    Drive(50.0f);
    // The prefabs stand at z 10, 25 and 40, so the drive to 50 meets all three; the exact list
    // fixes their order and that none reports twice.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"HitBrake 0.5 1", "CollectNitro 10", "Arrive PlayerPos"}));
    EXPECT_FALSE(pickup.ActiveSelf());
    // Crossing the finish only reports the arrival; it does not end play by itself.
    EXPECT_TRUE(SA::IsGame());
    EXPECT_FALSE(controller->isDead);
    auto* obstacle = fence.GetComponent<ObstacleInteractionController>();
    ASSERT_EQ(obstacle->breakableParts.size(), 5u);
    EXPECT_FALSE(obstacle->fakeShadow->GetGameObject().ActiveSelf());
    int shoved = 0;
    // Every section must be released to physics, but only those more than half a unit beyond the
    // fence's own z of 10 count as shoved.
    for (const auto& part : obstacle->breakableParts) {
        EXPECT_FALSE(part->IsKinematic());
        if (part->GetTransform().Position().z > 10.5f) ++shoved;
    }
    EXPECT_GE(shoved, 1);  // the sections the car met went along with it
}

TEST_F(HazardPrefabs, MovingObstacleSlidesAroundWhereItWasPlaced) {
    GameObject& moving = Place(kMovingObstaclePrefab, {10, 0, 30});
    Transform& barrier = *moving.GetTransform().Find("Barrier");
    // Both start values lie outside the expected travel, so the first sample replaces them.
    float least = 100.0f;
    float most = -100.0f;
    for (int i = 0; i < 400; ++i) {
        t.Step();
        least = std::min(least, barrier.Position().x);
        most = std::max(most, barrier.Position().x);
    }
    // The ends are 2.5 either side of the placed x of 10, so the slide is relative to the
    // placement and not to the world's origin.
    EXPECT_NEAR(least, 7.5f, 0.05f);
    EXPECT_NEAR(most, 12.5f, 0.05f);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zr::test
