/*
 * While enabled, listens for the finish arrival, stops the car through shared settings and bus
 * calls, and leaves the win to a timed routine.
 */
#include "world/FinishManager.h"

#include "car/CarSettings.h"
#include "shell/PanelManager.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"
#include "tools/PanelType.h"
#include "world/FinishSettings.h"

namespace zr {

void FinishManager::OnEnable() {
    BusSystem::OnPlayerArriveFinishLine.Subscribe(this, &FinishManager::PlayerArriveFinishLine);
}

void FinishManager::OnDisable() {
    BusSystem::OnPlayerArriveFinishLine.Unsubscribe(this, &FinishManager::PlayerArriveFinishLine);
}

void FinishManager::PlayerArriveFinishLine(Transform* /*target*/) {
    if (carSettings) {
        // These settings are shared with the car, and nothing here turns the flags back on, so
        // they stay off until other code resets them.
        carSettings->SwerveSettings.CanSwerve = false;
        carSettings->MoveForwardSettings.CanMoveForward = false;
    }
    BusSystem::CallResetCarBodyRotation(0.5f, Ease::Linear);
    BusSystem::CallResetCarWheelRotation(0.5f, Ease::Linear);
    BusSystem::CallSetCarMaxSpeed(0.0f, 0.0f);
    BusSystem::CallSetCarSpeedMeter(0.0f, 0.0f);
    BusSystem::CallIncreaseCarForwardPos(20.0f, 2.0f);
    if (PanelManager* panels = PanelManager::manager.Get()) {
        panels->Activate(PanelType::nitro, false);
        panels->Activate(PanelType::speedMeter, false);
    }
    StartRoutine(WinDelay());
}

Routine FinishManager::WinDelay() {
    // At the default of 2 s the wait matches the coast started above; a shorter duration ends the
    // session while the car is still coasting.
    co_await WaitSeconds(finishSettings ? finishSettings->PlayerMoveTargetDuration : 2.0f);
    SA::EndGame(true, 0.0f, false, true);
}

}  // namespace zr
