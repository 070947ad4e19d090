/*
 * Gives the game static entry points for the play session, scene changes, haptics and the save
 * record. A session runs from StartGame to EndGame: each flips the session flag, raises its event
 * and then asks the live PanelManager for the matching screen. Record changes reach the disk
 * through Save, which an open SaveBatch holds back until the outermost batch closes. Work that
 * needs a world finds it through the shell object or, failing that, the Initialize object.
 */
#include "shell/SA.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "platform/math/Hsv.h"
#include "shell/EventScript.h"
#include "shell/FadeScript.h"
#include "shell/HapticGate.h"
#include "shell/Initialize.h"
#include "shell/PanelManager.h"
#include "shell/PlayerSettings.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "shell/SaveLimits.h"
#include "tools/PanelType.h"

namespace zr {

Ref<SA> SA::instance;
Ref<Initialize> SA::Init;
SettingsData SA::Settings;
// Empty until a record is put in; Record() covers that case for readers, and code that modifies it
// must emplace one first.
std::optional<zr::SaveData> SA::SaveData;
HandlerList<> SA::onStart;
HandlerList<bool> SA::onEnd;
std::string SA::TextSettingsData;
bool SA::_isGame = false;
int SA::saveBatchDepth_ = 0;
bool SA::saveBatchPending_ = false;

World* SA::ShellWorld() {
    if (SA* shell = instance.Get()) return &shell->GetWorld();
    if (Initialize* init = Init.Get()) return &init->GetWorld();
    return nullptr;
}

// --- play session ----------------------------------------------------------------------------

void SA::SetIsGame(bool value) {
    _isGame = value;
    Hide::Log(value ? "IsGame set true" : "IsGame set false");
}

void SA::StartGame(bool openPanel) {
    if (IsGame()) {
        Hide::Log("Game already started");
        return;
    }
    // The flag is set before the event, so onStart handlers already run inside the session.
    SetIsGame(true);
    onStart.Raise();
    if (!openPanel) return;
    if (PanelManager* panels = PanelManager::manager.Get()) {
        panels->GamePanel();
    } else {
        zr::LogWarning("SA: Panel not found: {}", ToString(PanelType::game));
    }
}

void SA::EndGame(bool win, float delay, bool forceEnd, bool openPanel) {
    if (!IsGame() && !forceEnd) {
        Hide::Log("SA.IsGame is false.");
        return;
    }
    SetIsGame(false);
    {
        // A win's money top-up (an onEnd handler) and its level counter: one record.
        SaveBatch batch;
        // Handlers run before the level is counted: on winning at level 4 they still read 4, and
        // the record then moves to 5.
        onEnd.Raise(win);
        if (win) {
            // Without a record there is nothing to count on, so a win starts from the default one.
            if (!SaveData) SaveData.emplace();
            SaveData->level = SaveLimits::Add(SaveData->level, 1, 0, SaveLimits::kMaxLevel);
            Save();
        }
    }
    if (!openPanel) return;
    SA* host = instance.Get();
    // The wait is a routine and needs a live shell object to run on; without one the panels open
    // at once rather than not at all.
    if (delay == 0.0f || !host) {
        if (delay != 0.0f) zr::LogWarning("SA: no shell object for the end delay; panels now");
        ShowEndPanels(win);
        return;
    }
    // The batch has closed by now, so the save request for a win is not held up by the delay.
    host->StartRoutine(host->EndDelay(delay, win));
}

Routine SA::EndDelay(float delay, bool win) {
    co_await WaitRealSeconds(delay);
    ShowEndPanels(win);
}

void SA::ShowEndPanels(bool win) {
    // Looked up when the panels are due, not when the delay starts, so a manager replaced during
    // the wait is not used.
    PanelManager* panels = PanelManager::manager.Get();
    if (!panels) {
        zr::LogWarning("SA: Panel not found: {}", ToString(win ? PanelType::win : PanelType::lose));
    } else if (win) {
        panels->WinPanel();
    } else {
        panels->LosePanel();
    }
}

// --- scenes ----------------------------------------------------------------------------------

void SA::ReloadScene(int sceneIndex) {
    // The index is captured by value because the callback may run after this call has returned.
    // NextScene is called before the load is requested.
    FadeScript::StartFade(true, [sceneIndex] {
        EventScript::NextScene();
        LoadScene(sceneIndex);
    });
}

void SA::LoadScene(int sceneIndex) {
    World* world = ShellWorld();
    if (!world) {
        zr::LogError("SA: LoadScene({}) before start-up; nothing loaded", sceneIndex);
        return;
    }
    world->scenes.Load(sceneIndex);
}

// --- utilities -------------------------------------------------------------------------------

void SA::PlayHaptic(HapticTypes haptic) {
    if (!HapticGate::open) return;
    // The gate is used up before the other checks, so a request for None, or one made with
    // vibration off, also blocks later haptics until it is opened again.
    HapticGate::open = false;
    if (haptic == HapticTypes::None || !PlayerSettings::Current().vibrationOn) return;
    const auto index = static_cast<std::int32_t>(haptic);
    // The cast below keeps the number, so both enums must number their shared kinds alike; values
    // outside HapticKind stop here.
    if (index < 0 || index > static_cast<std::int32_t>(HapticKind::HeavyImpact)) return;
    if (World* world = ShellWorld()) {
        DeviceServices::Of(*world).PlayHaptic(static_cast<HapticKind>(index));
    }
}

// Both parameters are taken by value so that the coroutine keeps its own copies across the wait.
// An empty action is skipped, as calling it would throw.
Routine SA::Timer(float time, std::function<void()> action) {
    co_await WaitRealSeconds(time);
    if (action) action();
}

Color SA::HSVToRGB(float h, float s, float v, float alpha) {
    return zr::HSVToRGB(h, s, v).WithAlpha(alpha);
}

Color SA::HSVToRGB360(float h, float s, float v, float alpha) {
    // Scales degrees and percentages to 0..1: (180, 50, 100, 100) becomes (0.5, 0.5, 1, 1).
    return HSVToRGB(h / 360.0f, s / 100.0f, v / 100.0f, alpha / 100.0f);
}

std::string SA::GetHierachyPath(const Transform& node) {
    std::string path = node.GetGameObject().GetName();
    for (const Transform* parent = node.Parent(); parent; parent = parent->Parent()) {
        // Grows from the node towards the root: "Wheel", then "Car/Wheel", then "Root/Car/Wheel".
        path = parent->GetGameObject().GetName() + "/" + path;
    }
    return path;
}

std::string SA::GetHierachyPath(const GameObject& node) {
    return GetHierachyPath(node.GetTransform());
}

// --- save record -----------------------------------------------------------------------------

void SA::Save() {
    // Tested before the batch, so with loading switched off nothing is marked pending either.
    if (!Settings.loadSettings.loadSaveData) return;
    if (saveBatchDepth_ > 0) {
        saveBatchPending_ = true;
        return;
    }
    SaveFile* file = Hide::File();
    if (!file) {
        zr::LogWarning("SA: Save before the save record was loaded; nothing written");
        return;
    }
    file->Write(Record());
}

SA::SaveBatch::SaveBatch() {
    ++saveBatchDepth_;
}

SA::SaveBatch::~SaveBatch() {
    if (saveBatchDepth_ > 0) --saveBatchDepth_;
    // Only the outermost batch writes: three Save calls inside two nested batches give one write.
    // The depth is already 0 here, so the Save below is not deferred again.
    if (saveBatchDepth_ > 0 || !saveBatchPending_) return;
    saveBatchPending_ = false;
    Save();
}

const zr::SaveData& SA::Record() {
    // Static, so the returned reference stays valid after the call. It lets the getters below
    // answer with default values when no record is present.
    static const zr::SaveData fresh{};
    return SaveData ? *SaveData : fresh;
}

int SA::GetLevel() {
    return Record().level;
}
int SA::GetMoneys() {
    return Record().moneys;
}
int SA::GetEnvironmentIndex() {
    return Record().environmentIndex;
}
int SA::GetCarIndex() {
    return Record().carIndex;
}
int SA::GetBoostUpgradeIndex() {
    return Record().boostUpgradeIndex;
}
int SA::GetPowerUpgradeIndex() {
    return Record().powerUpgradeIndex;
}
int SA::GetIncomeUpgradeIndex() {
    return Record().incomeUpgradeIndex;
}
float SA::GetCarNitroDuration() {
    return Record().nitroDuration;
}
float SA::GetHitBrakeDuration() {
    return Record().hitBrakeDuration;
}
int SA::GetIncomeAmount() {
    return Record().incomeAmount;
}
int SA::GetCarBoostIndex() {
    return Record().carBoostIndex;
}
int SA::GetCarBumperIndex() {
    return Record().carBumperIndex;
}
int SA::GetCarArmorIndex() {
    return Record().carArmorIndex;
}
int SA::GetCarWeaponIndex() {
    return Record().carWeaponIndex;
}
int SA::GetCarWheelIndex() {
    return Record().carWheelIndex;
}
int SA::GetDeathZombie() {
    return Record().deathZombie;
}
float SA::GetZombieCombo() {
    return Record().zombieCombo;
}
bool SA::GetShowedSwerveTutorial() {
    return Record().showedSwerveTutorial;
}
bool SA::GetShowedBoostTutorial() {
    return Record().showedBoostTutorial;
}

// --- component -------------------------------------------------------------------------------

void SA::Awake() {
    instance = this;
}

void SA::OnDestroy() {
    // If another shell has since taken over instance, the save file now serves that one and must
    // stay open.
    if (instance.Get() != this) return;
    // The app is going: the last save reaches the disk, and nothing writes to this world's
    // data folder afterwards.
    if (SaveFile* file = Hide::File()) file->Drain();
    Hide::saveFile_.reset();
}

}  // namespace zr
