// Reaching the finish line: the finish sequence and the win after its delay.

#include <memory>

#include "car/CarSettings.h"
#include "platform/core/World.h"
#include "shell/PanelManager.h"
#include "shell/PanelTypeHolder.h"
#include "world/FinishLineManager.h"
#include "world/FinishManager.h"
#include "world/FinishSettings.h"
#include "world/hazards/HazardWorld.h"

namespace zr::test {
namespace {

// Builds a finish manager and a finish line at z = 10 whose PlayerPos child marks the spot the
// arrival reports. Tests either drive a car into the trigger or raise the arrival on the bus
// directly.
class Finish : public HazardWorld {
  protected:
    Finish() {
        GameObject& manager = t.world.CreateGameObject("FinishManager");
        finish = &manager.AddComponent<FinishManager>();
        finish->finishSettings = std::make_shared<FinishSettings>();
        // Shared with the manager, so the test can read the switches the manager flips.
        finish->carSettings = carSettings;
        // Both switches start on, so finding them off later proves that the arrival turned them
        // off.
        carSettings->SwerveSettings.CanSwerve = true;
        carSettings->MoveForwardSettings.CanMoveForward = true;
        GameObject& line = t.world.CreateGameObject("FinishLine");
        line.GetTransform().SetPosition({0, 0, 10});
        line.AddComponent<BoxCollider>(BoxColliderSettings{.size = {10, 4, 1}, .isTrigger = true});
        line.AddComponent<FinishLineManager>().playerPosSetter =
            t.world.CreateGameObject("PlayerPos", &line).GetTransform();
    }
    // Default initialisers run before the constructor body, which already hands this object to the
    // manager.
    std::shared_ptr<CarSettings> carSettings = std::make_shared<CarSettings>();
    FinishManager* finish = nullptr;
};

TEST_F(Finish, ArrivalStopsTheCarAndWinsAfterTheDelay) {
    GameObject& car = MakeCar({0, 0, 0});
    t.Step();
    SA::StartGame(false);
    // Drives one frame at a time and stops at the first journal entry. 100 frames of 0.25 cover 25
    // units, enough to reach the line at z = 10.
    for (int frame = 0; frame < 100 && Lines().empty(); ++frame)
        Drive(car, 0.25f, 1);
    // The loop ends with the frame of the contact, so the whole sequence must have been raised in
    // that frame and in this order.
    EXPECT_EQ(Lines(),
              (Journal{"Arrive PlayerPos", "ResetBody 0.5 Linear", "ResetWheels 0.5 Linear",
                       "MaxSpeed 0 0", "SpeedMeter 0 0", "ForwardPos 20 2"}));
    EXPECT_FALSE(carSettings->SwerveSettings.CanSwerve);
    EXPECT_FALSE(carSettings->MoveForwardSettings.CanMoveForward);

    // The two waits bracket a delay of 2 seconds: still playing after 1.9, over after 2.1.
    t.StepSeconds(1.9f);
    EXPECT_TRUE(SA::IsGame());
    t.StepSeconds(0.2f);
    EXPECT_FALSE(SA::IsGame());
    EXPECT_EQ(Lines().back(), "End win");
    EXPECT_EQ(SA::GetLevel(), 1);
}

TEST_F(Finish, TheDelayIsScaledTimeAndASecondArrivalWinsNoSecondLevel) {
    finish->finishSettings->PlayerMoveTargetDuration = 1.0f;
    SA::StartGame(false);
    // At half speed the 1 second delay lasts 2 real seconds. The first arrival therefore wins
    // between 1.9 and 2.1, while the second, made at 0.5, runs out at 2.5.
    t.world.time.timeScale = 0.5f;
    BusSystem::CallPlayerArriveFinishLine(nullptr);
    t.StepSeconds(0.5f);
    BusSystem::CallPlayerArriveFinishLine(nullptr);  // repeats it all, second delay included
    t.StepSeconds(1.4f);
    EXPECT_TRUE(SA::IsGame());  // 0.95 s of game time since the first arrival
    t.StepSeconds(0.2f);
    EXPECT_FALSE(SA::IsGame());
    // Runs past the end of the second delay, which must add neither another win nor another level.
    t.StepSeconds(2.0f);
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "End win"), 1);
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "ForwardPos 20 2"), 2);
    EXPECT_EQ(SA::GetLevel(), 1);
}

TEST_F(Finish, ArrivalHidesTheMetersBeforeTheWinPanelShows) {
    GameObject& ui = t.world.CreateGameObject("Canvas");
    ui.AddComponent<PanelManager>();
    std::vector<GameObject*> panels;
    for (PanelType type : {PanelType::nitro, PanelType::speedMeter, PanelType::win}) {
        panels.push_back(&t.world.CreateGameObject(ToString(type), &ui));
        panels.back()->AddComponent<PanelTypeHolder>(type);
    }
    t.Step();
    SA::StartGame(false);
    // The meters are switched on by hand, so that finding them off below can be put down to the
    // arrival.
    panels[0]->SetActive(true);
    panels[1]->SetActive(true);
    BusSystem::CallPlayerArriveFinishLine(nullptr);
    EXPECT_FALSE(panels[0]->ActiveSelf());
    EXPECT_FALSE(panels[1]->ActiveSelf());
    // The win panel is still hidden right after the arrival; it has to wait for the delay.
    EXPECT_FALSE(panels[2]->ActiveSelf());
    t.StepSeconds(2.1f);
    EXPECT_TRUE(panels[2]->ActiveSelf());
}

TEST(FinishSettingsAsset, ShippedAssetLoadsCleanly) {
    TestWorld t;
    const auto settings = t.world.assets.Load<FinishSettings>("FinishSettings");
    ASSERT_TRUE(settings.has_value());
    EXPECT_FLOAT_EQ(settings->PlayerMoveTargetDuration, 2.0f);
    // Warnings count as well as errors, so the asset must load without a single complaint.
    EXPECT_EQ(t.log.Count(LogLevel::Warning) + t.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zr::test
