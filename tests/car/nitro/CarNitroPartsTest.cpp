// The real car equipped with flames, wind and skid emitters.

#include <gtest/gtest.h>

#include "car/CarRig.h"
#include "car/SkidMarksController.h"
#include "content/CarNitroParts.h"
#include "content/CarPrefab.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/TrailRenderer.h"

namespace zr::test {
namespace {

// Builds the car through BuildCar and EquipNitroAndSkids and checks that the added emitters are
// wired to its controllers. The saved boost counter selects a flame when the session starts,
// ActivateNitro plays that flame together with the wind, and the drift flag turns on both skid
// emitters while driving is allowed. The second test passes the equipping call an object that is
// no car and expects a logged error and no skid mark.
TEST(CarNitroParts, EquippedCarPicksItsFlameAndDrawsSkidsWhileDrifting) {
    ResetStatics();
    TestWorld t(0.02f);
    auto settings = std::make_shared<CarSettings>();
    GameObject& root = t.world.CreateGameObject("Car");
    BuildCar(root, settings);
    EquipNitroAndSkids(root);

    auto* nitro = root.GetComponent<CarNitroController>();
    ASSERT_EQ(nitro->nitroParticles.size(), 4u);
    EXPECT_EQ(nitro->carSettings, settings);
    SA::SaveData.emplace();
    SA::SaveData->carBoostIndex = 1;  // twin exhausts: the blue flame
    // The flame is picked in response to this event, so the save record and its counter must be in
    // place first. Counter 1 selects list entry 1 + 1 = 2.
    SA::onStart.Raise();
    ParticleEffect* flame = nitro->currentNitroParticle.Get();
    ASSERT_EQ(flame, nitro->nitroParticles[2].Get());
    EXPECT_GT(flame->startColor.b, flame->startColor.r);
    nitro->ActivateNitro();
    EXPECT_TRUE(flame->IsPlaying());
    EXPECT_TRUE(nitro->speedWindParticle->IsPlaying());

    settings->MoveForwardSettings.CanMoveForward = true;
    root.GetComponent<CarMovementController>()->isDrifting = true;
    t.Step(3);
    const auto emitters = root.GetComponentsInChildren<SkidMarksController>();
    ASSERT_EQ(emitters.size(), 2u);
    for (SkidMarksController* skid : emitters) {
        ASSERT_TRUE(skid->skidMark);
        EXPECT_TRUE(skid->skidMark->IsEmitting());
        EXPECT_TRUE(skid->smoke->IsPlaying());
    }
    ResetStatics();
}

TEST(CarNitroParts, AnythingButACarIsLeftAlone) {
    TestWorld t;
    GameObject& crate = t.world.CreateGameObject("Crate");
    EquipNitroAndSkids(crate);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "not a car built by BuildCar"));
    EXPECT_TRUE(crate.GetTransform().FindDescendant("SkidMark") == nullptr);
}

}  // namespace
}  // namespace zr::test
