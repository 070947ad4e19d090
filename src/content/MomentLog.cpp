/*
 * Turns game state into log lines stamped with the frame number. Kills, hints and the finish
 * arrive as BusSystem events, while nitro, swerve and combo are polled in Update and logged only
 * when they change. Update also resets the kill count when it has to look up a new nitro
 * controller, which is how a new level is noticed.
 */
#include "content/MomentLog.h"

#include <cmath>

#include "car/CarMovementController.h"
#include "car/CarNitroController.h"
#include "car/CarSwerveController.h"
#include "economy/ComboController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tools/BusSystem.h"

namespace zr {

namespace {
constexpr int kKillsLogged = 5;      // per level
constexpr float kFullSwerve = 3.3f;  // lateral units off the centre line
}  // namespace

void MomentLog::OnEnable() {
    BusSystem::OnCreateEnemyKillCounterText.Subscribe(this, &MomentLog::Kill);
    BusSystem::OnActivateObstacleTutorial.Subscribe(this, &MomentLog::Hint);
    BusSystem::OnPlayerArriveFinishLine.Subscribe(this, &MomentLog::Finish);
}

void MomentLog::OnDisable() {
    BusSystem::OnCreateEnemyKillCounterText.Unsubscribe(this, &MomentLog::Kill);
    BusSystem::OnActivateObstacleTutorial.Unsubscribe(this, &MomentLog::Hint);
    BusSystem::OnPlayerArriveFinishLine.Unsubscribe(this, &MomentLog::Finish);
}

// A negative value, the default, means the moment has no number and is left out of the line.
void MomentLog::Log(const char* what, int value) const {
    const auto frame = GetWorld().time.frameCount;
    if (value >= 0) {
        LogInfo("Moment: {} {} at frame {}", what, value, frame);
    } else {
        LogInfo("Moment: {} at frame {}", what, frame);
    }
}

void MomentLog::Update() {
    // Both live in the game scene: looked up again after every reload.
    if (!nitro_) {
        nitro_ = GetWorld().FindFirst<CarNitroController>();
        wasNitro_ = false;
        levelKills_ = 0;
    }
    if (!combo_) combo_ = GetWorld().FindFirst<ComboController>();
    if (const CarNitroController* nitro = nitro_.Get()) {
        if (nitro->isUsingNitro && !wasNitro_) Log("nitro");
        wasNitro_ = nitro->isUsingNitro;
        const auto* car = nitro->GetGameObject().GetComponent<CarMovementController>();
        const CarSwerveController* swerve = car ? car->playerSwerveController.Get() : nullptr;
        // The sideways offset is taken as an absolute value, so both road edges count; without a
        // swerve controller it is 0 and nothing is logged.
        const float x = swerve ? std::abs(swerve->GetTransform().LocalPosition().x) : 0.0f;
        const bool full = x >= kFullSwerve;
        if (full && !wasFullSwerve_) Log("full swerve");
        wasFullSwerve_ = full;
    }
    if (const ComboController* combo = combo_.Get()) {
        const int amount = combo->currentComboAmount;
        // A combo that falls below its last logged mark starts over: after 10 was logged, a drop
        // to 7 logs 5 again, while a drop from 12 to 11 changes nothing.
        if (amount < comboLogged_) comboLogged_ = 0;
        // A jump over several marks logs each of them: from 5 to 17 gives 10 and 15.
        for (int mark = comboLogged_ + 5; mark <= amount && mark <= 20; mark += 5) {
            Log("combo", mark);
            comboLogged_ = mark;
        }
    }
}

void MomentLog::Kill() {
    if (++levelKills_ <= kKillsLogged) Log("kill", levelKills_);
}

void MomentLog::Hint(ObstacleTutorials step) {
    Log(step == ObstacleTutorials::AvoidObstacles ? "obstacle hint" : "zombie hint");
}

void MomentLog::Finish(Transform* /*target*/) {
    Log("finish");
}

}  // namespace zr
