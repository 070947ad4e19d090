/*
 * Turns the session's start and end events into analytics calls, camera changes and car control
 * switches. Start subscribes the two handlers, and the rest of the level flow runs from them.
 * levelEvent ties them together: the level start obtains it and the level end completes or fails
 * it, so an end relies on an earlier start. Car controls are flags in the shared CarSettings, and
 * counters and money sit in the save record reached through SA. The haptic gate runs apart from
 * this, from Update.
 */
#include "game/GameManager.h"

#include "car/CarSettings.h"
#include "economy/UpgradeSettings.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/EventScript.h"
#include "shell/SA.h"
#include "shell/SaveLimits.h"
#include "tools/BusSystem.h"
#include "tools/OptionsHolderManager.h"
#include "world/LevelSpawnManager.h"

namespace zr {

namespace {

constexpr float kHapticGap = 0.1f;  // scaled seconds between two haptics

// The save record, created when there is none yet, for the manager's direct writes.
SaveData& Record() {
    if (!SA::SaveData) SA::SaveData.emplace();
    return *SA::SaveData;
}

OptionsHolderManager* Registry() {
    return OptionsHolderManager::Instance.Get();
}

}  // namespace

void GameManager::Awake() {
    instance = this;
}

void GameManager::Start() {
    // Never removed here: the shell empties both lists before every scene reload.
    SA::onStart.Subscribe(this, &GameManager::GameStart);
    SA::onEnd.Subscribe(this, &GameManager::GameEnd);
    // The flags live in shared settings rather than in the scene, so they are cleared here in case
    // an earlier session left them on.
    SetCarControls(false);
    Record().deathZombie = 0;
    BusSystem::CallChangeCameraType(PlayerCameraTypes::Menu, 0.75f);
}

void GameManager::Update() {
    CheckHaptic();
}

void GameManager::CheckHaptic() {
    if (canPlayHaptic) return;
    // At 0.016 s per frame the gate reopens on the seventh frame, at 0.112 s. The excess is
    // dropped, so the next wait starts from 0. While the scaled clock stands still, the gate stays
    // closed.
    hapticTime += GetWorld().time.deltaTime;
    if (hapticTime >= kHapticGap) {
        canPlayHaptic = true;
        hapticTime = 0.0f;
    }
}

void GameManager::GameStart() {
    EventLevelStart();
}

void GameManager::GameEnd(bool win) {
    EventLevelEnd(win);
}

void GameManager::EventLevelStart() {
    SaveData& record = Record();
    // Counted before the payload is built, so level_count includes this start: a record at 4 sends
    // 5. The level end does not count again and sends the same number.
    record.levelStarts = SaveLimits::Add(record.levelStarts, 1);
    const LevelNumbers level = CurrentLevelNumbers();

    EventScript::LevelStart(LevelPayload(level, record));
    EventScript::LevelStart("levelStart_" + EventScript::FormatLevel(level.levelNumber));

    // The saved level counts from 0 and the publisher's from 1, so a saved 0 asks for level 1. The
    // handle is kept for EventLevelEnd.
    levelEvent = AnalyticsServices::Of(GetWorld()).Publisher().GetLevel(record.level + 1);
    levelEvent.ProgressionStart();

    BusSystem::CallChangeCameraType(PlayerCameraTypes::Player, 1.0f);
    SetCarControls(true);
}

void GameManager::EventLevelEnd(bool win) {
    SaveData& record = Record();
    const LevelNumbers level = CurrentLevelNumbers();

    AnalyticsPayload payload = LevelPayload(
        level, record, {{"result", std::string(win ? "win" : "lose")}, {"continue", 0}});
    payload.Set("progress", 100);
    EventScript::LevelEnd(payload);
    EventScript::LevelEnd(level.levelNumber, win);

    if (win) {
        levelEvent.ProgressionComplete();
    } else {
        levelEvent.ProgressionFailed();
    }
    // Placed before the test for a win, so that the car stops after a loss too.
    SetCarControls(false);
    if (!win) return;

    BusSystem::CallChangeCameraType(PlayerCameraTypes::End, 0.75f);
    // A saved level of 0 is the first level. This works only while the record still holds the
    // level just played, so nothing may raise it before this handler has run.
    if (record.level != 0) return;
    OptionsHolderManager* registry = Registry();
    const UpgradeSettings* upgrades = registry ? registry->UpgradeSettings.get() : nullptr;
    if (!upgrades) {
        LogWarning("SA: GameManager found no UpgradeSettings; first-win money not topped up");
        return;
    }
    // Raises the balance to the guaranteed sum and does not add it on top: 60 becomes 117, while
    // 200 stays 200. The record is saved only when it changed.
    if (record.moneys < upgrades->TutorialGetMoney) {
        record.moneys = upgrades->TutorialGetMoney;
        SA::Save();
    }
}

void GameManager::EventTutorial(const std::string& step) {
    AnalyticsPayload payload;
    payload.Set("level_number", CurrentLevelNumbers().levelNumber);
    payload.Set("step_name", step);
    EventScript::CustomEvent("tutorial", payload);
    EventScript::CustomEvent("tutorial");
}

void GameManager::EventCustomExample() {
    AnalyticsPayload payload;
    payload.Set("level_number", CurrentLevelNumbers().levelNumber);
    EventScript::CustomEvent("exampleEventName", payload);
    EventScript::CustomEvent("exampleEventName");
}

AnalyticsPayload GameManager::LevelPayload(const LevelNumbers& level, const SaveData& record,
                                           std::initializer_list<AnalyticsPayload::Entry> more) {
    AnalyticsPayload payload;
    payload.Set("level_number", level.levelNumber);
    payload.Set("level_name", level.levelName);
    payload.Set("level_count", record.levelStarts);
    // Loops count from 0, so the first pass through the levels is sent as 1.
    payload.Set("level_loop", level.loops + 1);
    for (const AnalyticsPayload::Entry& entry : more)
        payload.Set(entry.first, entry.second);
    payload.Set("level_random", std::string("False"));
    payload.Set("level_type", std::string("normal"));
    return payload;
}

GameManager::LevelNumbers GameManager::CurrentLevelNumbers() {
    if (const LevelSpawnManager* spawner = LevelSpawnManager::scr.Get()) {
        return {spawner->levelNumber, spawner->levelName, spawner->loops};
    }
    LogWarning("SA: GameManager found no level spawner; level numbers taken from the save");
    // The saved level counts from 0: a saved 0 gives level number 1 and level name 1, with no
    // loops.
    const int levelNumber = SA::GetLevel() + 1;
    return {levelNumber, levelNumber, 0};
}

void GameManager::SetCarControls(bool on) {
    OptionsHolderManager* registry = Registry();
    CarSettings* car = registry ? registry->CarSettings.get() : nullptr;
    // Either the registry or its car settings may be absent; the switch is then skipped with a
    // warning and the level flow goes on.
    if (!car) {
        LogWarning("SA: GameManager found no CarSettings; car controls not switched");
        return;
    }
    car->SwerveSettings.CanSwerve = on;
    car->MoveForwardSettings.CanMoveForward = on;
}

}  // namespace zr
