/*
 * Writes a report of the autoplay run as one JSON object per line, one for each finished attempt.
 * Update watches SA::IsGame(): when it turns true the counters are copied as a baseline, while it
 * holds the car is sampled, and when it turns false the line is written from the differences. Bus
 * events fill in what polling would miss, such as the cause of a crash. The attempt count, the car
 * index and the pending purchases carry over from one attempt to the next.
 */
#include "content/AutoplayReport.h"

#include <nlohmann/json.hpp>

#include "car/CarMovementController.h"
#include "car/CarNitroController.h"
#include "content/Garage.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"
#include "world/EnvironmentManager.h"
#include "world/EnvironmentSettings.h"
#include "world/LevelSpawnManager.h"

namespace zr {

AutoplayReport::AutoplayReport(std::string path) : path_(std::move(path)) {
    // Truncates, so a report already at this path is replaced. A failed open does not throw here;
    // InstallAutoplayReport checks for it.
    out_.open(path_, std::ios::out | std::ios::trunc);
}

void AutoplayReport::OnEnable() {
    BusSystem::OnCarDead.Subscribe(this, &AutoplayReport::CarDead);
    BusSystem::OnUpgradeBoost.Subscribe(this, &AutoplayReport::BoughtBoost);
    BusSystem::OnUpgradePower.Subscribe(this, &AutoplayReport::BoughtPower);
    BusSystem::OnUpgradeIncome.Subscribe(this, &AutoplayReport::BoughtIncome);
}

void AutoplayReport::OnDisable() {
    BusSystem::OnCarDead.Unsubscribe(this, &AutoplayReport::CarDead);
    BusSystem::OnUpgradeBoost.Unsubscribe(this, &AutoplayReport::BoughtBoost);
    BusSystem::OnUpgradePower.Unsubscribe(this, &AutoplayReport::BoughtPower);
    BusSystem::OnUpgradeIncome.Unsubscribe(this, &AutoplayReport::BoughtIncome);
}

void AutoplayReport::CarDead(CarDeadTypes type) {
    // The first cause in an attempt wins, and deaths reported outside one are ignored. Every type
    // except Stuck counts as "wrecked".
    if (playing_ && cause_.empty()) cause_ = type == CarDeadTypes::Stuck ? "stuck" : "wrecked";
}

void AutoplayReport::Update() {
    if (SA::IsGame()) {
        // Falls through to Track, so even an attempt of a single frame gets a sample.
        if (!playing_) BeginAttempt();
        Track();
    } else if (playing_) {
        EndAttempt();
    }
}

void AutoplayReport::BeginAttempt() {
    playing_ = true;
    level_ = SA::GetLevel();
    // Losing level 4 and starting it again gives attempt 2; moving on to level 5 starts again at
    // 1.
    attempt_ = level_ == lastLevel_ ? attempt_ + 1 : 1;
    lastLevel_ = level_;
    templateNumber_ = LevelSpawnManager::scr ? LevelSpawnManager::scr->levelName : 0;
    environment_ = 0;
    environmentName_.clear();
    if (auto* environment = GetWorld().FindFirst<EnvironmentManager>()) {
        environment_ = environment->currentEnvironmentIndex;
        const auto& settings = environment->environmentSettings;
        // An index outside the options is still reported as a number, with an empty name.
        if (settings && environment_ >= 0 &&
            environment_ < static_cast<int>(settings->EnvironmentOptions.size())) {
            environmentName_ = settings->EnvironmentOptions[environment_].name;
        }
    }
    start_ = GetWorld().time.time;
    balanceAtStart_ = SA::GetMoneys();
    killsAtStart_ = SA::GetDeathZombie();
    upgrades_[0] = SA::GetBoostUpgradeIndex();
    upgrades_[1] = SA::GetPowerUpgradeIndex();
    upgrades_[2] = SA::GetIncomeUpgradeIndex();
    bought_ = std::move(purchases_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    purchases_.clear();
    // Cars are sold in order and never sold back: a higher index is a purchase.
    const int car = SA::GetCarIndex();
    // Going from car 0 to car 1 adds the name of car 1; a jump from 1 to 3 would add only car 3.
    if (car_ >= 0 && car > car_ && car < static_cast<int>(kGarageCars.size()))
        bought_.emplace_back(kGarageCars[static_cast<std::size_t>(car)].name);
    car_ = car;
    distance_ = 0.0f;
    length_ = 0.0f;
    nitroUses_ = 0;
    nitroOn_ = false;
    cause_.clear();
}

void AutoplayReport::Track() {
    const CarMovementController* car = GetWorld().FindFirst<CarMovementController>();
    // Without a car the last sample stands, so EndAttempt can still report the distance.
    if (!car) return;
    if (const PathFollower* follower = car->pathFollower.Get()) {
        distance_ = follower->Distance();
        if (const SplinePath* path = follower->GetPath()) length_ = path->Length();
    }
    if (const CarNitroController* nitro = car->carNitroController.Get()) {
        // Counts switches from off to on, not frames: off, on, on, off, on makes 2.
        if (nitro->isUsingNitro && !nitroOn_) ++nitroUses_;
        nitroOn_ = nitro->isUsingNitro;
    }
}

void AutoplayReport::EndAttempt() {
    playing_ = false;
    // A win raises the saved counter as the session ends.
    const bool won = SA::GetLevel() > level_;
    // A loss with no recorded cause is written as "stuck". Rounding keeps one decimal: 12.34
    // becomes 123.4, then 123, then 12.3.
    nlohmann::json line = {
        {"level", level_ + 1},
        {"template", templateNumber_},
        {"environment", environment_},
        {"environmentName", environmentName_},
        {"attempt", attempt_},
        {"result", won ? "won" : "lost"},
        {"cause", won ? std::string("finished") : (cause_.empty() ? "stuck" : cause_)},
        {"time", std::round((GetWorld().time.time - start_) * 10.0) / 10.0},
        {"distance", std::round(static_cast<double>(distance_) * 10.0) / 10.0},
        {"length", std::round(static_cast<double>(length_) * 10.0) / 10.0},
        {"kills", SA::GetDeathZombie() - killsAtStart_},
        {"moneyEarned", SA::GetMoneys() - balanceAtStart_},
        {"balance", SA::GetMoneys()},
        {"upgrades", {{"Boost", upgrades_[0]}, {"Power", upgrades_[1]}, {"Income", upgrades_[2]}}},
        {"purchases", bought_},
        {"nitroUses", nitroUses_},
        {"car", SA::GetCarIndex()},
    };
    out_ << line.dump() << '\n';
    // Flushed per attempt, so finished lines survive a run that is cut short, and so that the
    // check below sees a failed write.
    out_.flush();
    if (!out_.good()) LogError("Autoplay report: cannot write {}", path_);
}

bool InstallAutoplayReport(World& world, const std::string& path) {
    GameObject& object = world.CreateGameObject("AutoplayReport");
    object.DontDestroyOnLoad();
    auto& report = object.AddComponent<AutoplayReport>(path);
    if (!report.IsOpen()) {
        LogError("Autoplay report: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace zr
