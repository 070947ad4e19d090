#include <gtest/gtest.h>

#include "car/CarNitroController.h"
#include "platform/camera/VirtualCamera.h"
#include "shell/PlayerSettings.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"
#include "world/CameraRig.h"
#include "world/HitPause.h"

namespace zr {
namespace {

class CameraRigTest : public ::testing::Test {
  protected:
    CameraRigTest() {
        BusSystem::ClearAll();
        PlayerSettings::Reset();
        rig = &t.world.CreateGameObject("Rig").AddComponent<CameraRig>();
        rig->car = t.world.CreateGameObject("Car").GetTransform();
        pause = &t.world.CreateGameObject("Pause").AddComponent<HitPause>();
        t.Step();
    }
    ~CameraRigTest() override {
        BusSystem::ClearAll();
        PlayerSettings::Reset();
    }
    // The largest shake offset over the next few frames.
    float Peak() {
        float peak = 0.0f;
        for (int i = 0; i < 6; ++i) {
            t.Step();
            peak = std::max(peak, glm::length(rig->GetTransform().Position()));
        }
        return peak;
    }
    test::TestWorld t;
    CameraRig* rig = nullptr;
    HitPause* pause = nullptr;
};

// Hits shake by their weight, wrecks hardest; the player's switch and the scale rule the size,
// and a shake dies away.
TEST_F(CameraRigTest, ShakeFollowsHitsAndTheScreenShakeSetting) {
    BusSystem::CallHitBrake(0.35f, 1.0f);
    const float hit = Peak();
    EXPECT_GT(hit, 0.3f * rig->hitShake);
    EXPECT_LE(hit, rig->hitShake * 1.3f);
    t.StepSeconds(rig->shakeSeconds);
    EXPECT_EQ(rig->ShakeOffset(), glm::vec3(0.0f)) << "gone after its time";

    BusSystem::CallCarDead(CarDeadTypes::Accident);
    EXPECT_GT(Peak(), 2.0f * hit);
    t.StepSeconds(1.0f);

    rig->shakeScale = 0.5f;
    BusSystem::CallHitBrake(0.35f, 1.0f);
    EXPECT_NEAR(Peak(), 0.5f * hit, 0.25f * hit);
    t.StepSeconds(1.0f);

    PlayerSettings off;
    off.screenShake = false;
    PlayerSettings::Change(off);
    BusSystem::CallCarDead(CarDeadTypes::Accident);
    EXPECT_EQ(Peak(), 0.0f);
}

// Nitro kicks the driving camera's lens wider over a moment and gives it back after, on top
// of whatever lens the camera was given.
TEST_F(CameraRigTest, NitroKicksTheFieldOfView) {
    auto& lens = t.world.CreateGameObject("Driving").AddComponent<VirtualCamera>();
    lens.fieldOfView = 60.0f;
    auto& nitro = t.world.CreateGameObject("Nitro").AddComponent<CarNitroController>();
    rig->drivingCamera = &lens;
    rig->nitro = &nitro;
    nitro.isUsingNitro = true;
    t.StepSeconds(rig->fovKickSeconds + 0.1f);
    EXPECT_NEAR(lens.fieldOfView, 60.0f + rig->nitroFovKick, 1e-3f);
    lens.fieldOfView += 5.0f;  // someone else widens the lens meanwhile
    nitro.isUsingNitro = false;
    t.StepSeconds(rig->fovKickSeconds + 0.1f);
    EXPECT_NEAR(lens.fieldOfView, 65.0f, 1e-3f);
}

// A big hit holds the game nearly still for a moment of real time, then gives the time scale
// back; small hits and big ones right after a pause do not; a game already stopped by the
// player stays stopped.
TEST_F(CameraRigTest, BigHitsPauseTheGameBriefly) {
    BusSystem::CallHitBrake(0.35f, 1.0f);
    EXPECT_EQ(t.world.time.timeScale, 1.0f);
    BusSystem::CallHitBrake(0.35f, 1.2f);
    EXPECT_EQ(t.world.time.timeScale, pause->pauseTimeScale);
    t.Step();
    EXPECT_TRUE(pause->IsPausing());
    t.StepSeconds(pause->pauseSeconds);
    EXPECT_EQ(t.world.time.timeScale, 1.0f);
    BusSystem::CallHitBrake(0.35f, 1.2f);
    EXPECT_EQ(t.world.time.timeScale, 1.0f) << "right after a pause";
    t.StepSeconds(pause->cooldownSeconds);
    BusSystem::CallHitBrake(0.35f, 1.2f);
    EXPECT_EQ(t.world.time.timeScale, pause->pauseTimeScale);
    t.StepSeconds(pause->pauseSeconds + pause->cooldownSeconds);

    BusSystem::CallCarDead(CarDeadTypes::Accident);
    t.world.time.timeScale = 0.0f;  // the player pauses during the hit pause
    t.StepSeconds(1.0f);
    EXPECT_EQ(t.world.time.timeScale, 0.0f);
    BusSystem::CallCarDead(CarDeadTypes::Accident);
    EXPECT_EQ(t.world.time.timeScale, 0.0f);
}

}  // namespace
}  // namespace zr
