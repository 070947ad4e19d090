#include "shell/SAHide.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "shell/AdScript.h"
#include "shell/Development.h"
#include "shell/EventScript.h"
#include "shell/HapticGate.h"
#include "shell/Initialize.h"
#include "shell/LoadScript.h"
#include "shell/OtherSettings.h"
#include "shell/PlayerSettings.h"
#include "shell/SDKScript.h"
#include "shell/SaveFile.h"

namespace zr {

namespace {

// Analytics are written from the first level on, so the player is asked before the game
// scene opens. A run nobody can answer (screenshots, headless tools) is not held up by it; the
// record stays unaccepted and the next real launch asks.
void AskPrivacyPolicyOnFirstLaunch() {
    if (SA::SaveData && SA::SaveData->privacyPolicyAccepted) return;
    const SettingsData::ReleaseSettings& release = SA::Settings.releaseSettings;
    if (release.privacyPolicyDescription.empty() && release.privacyPolicyURL.empty()) return;
    World* world = SA::ShellWorld();
    if (!world) return;
    if (!DeviceServices::Of(*world).CanAskPlayer()) {
        zr::LogInfo("SA: privacy policy not asked: no one to answer it in this run");
        return;
    }
    SA::Hide::CheckPrivacyPolicy();
}

}  // namespace

std::string SA::Hide::savePath;
std::unique_ptr<SaveFile> SA::Hide::saveFile_;
bool SA::Hide::privacyDialogOpen_ = false;

void SA::Hide::Initialize() {
    zr::Initialize* init = SA::Init.Get();
    if (!init) {
        zr::LogError("SA: start-up without a live Initialize; nothing done");
        return;
    }
    Load();
    SetFrameRate();
    GameObject& shell = init->GetGameObject();
    shell.AddComponent<LoadScript>();
    shell.AddComponent<EventScript>();
    shell.AddComponent<AdScript>();
    shell.AddComponent<Development>();
    shell.AddComponent<OtherSettings>();
    shell.AddComponent<SDKScript>();
    shell.AddComponent<SA>();
    // On the first frame, once the whole loading scene (and the game's own prompt) is built;
    // "Init" holds the loading scene until then.
    init->StartRoutine(SA::Timer(0.0f, AskPrivacyPolicyOnFirstLaunch));
    init->StartRoutine(SA::Timer(0.25f, [] { LoadScript::AddLoadOperation(false, "Init"); }));
}

void SA::Hide::Load() {
    LoadSettings();
    LoadSaveData();
}

void SA::Hide::LoadSettings() {
    LoadSettingsData();
    LoadTextSettings();
}

void SA::Hide::LoadSettingsData() {
    World* world = ShellWorld();
    std::optional<SettingsData> loaded;
    if (world) loaded = world->assets.Load<SettingsData>("SettingsData");
    Settings = loaded ? *loaded : SettingsData{};
    if (developerBuild) Settings.releaseSettings.buildType = BuildType::development;
}

void SA::Hide::LoadTextSettings() {
    TextSettingsData = Settings.uiSettings.textStyles;
}

void SA::Hide::LoadSaveData() {
    World* world = ShellWorld();
    savePath = world ? (world->dataFolder / "save.data").string() : std::string("save.data");
    if (saveFile_) saveFile_->Drain();
    saveFile_ = std::make_unique<SaveFile>(savePath, Settings.loadSettings.loadSaveData);
    if (!Settings.loadSettings.loadSaveData) {
        SaveData.emplace();
        PlayerSettings::Reset();
        return;
    }
    // The player's settings sit beside the record and follow the same switch.
    PlayerSettings::Open(std::filesystem::path(savePath).parent_path().string());
    // Missing and unreadable files both give a new record (an unreadable one is kept aside).
    SaveData = saveFile_->Load().record;
}

SaveFile* SA::Hide::File() {
    return saveFile_.get();
}

void SA::Hide::SetFrameRate() {
    World* world = ShellWorld();
    if (!world) return;
    DeviceServices& device = DeviceServices::Of(*world);
    device.SetVSync(false);
    device.SetTargetFrameRate(60);
}

void SA::Hide::CheckPrivacyPolicy() {
    if (SaveData && SaveData->privacyPolicyAccepted) return;
    // One dialog at a time: a second check would open an operation nobody closes.
    if (privacyDialogOpen_) return;
    privacyDialogOpen_ = true;
    LoadScript::AddLoadOperation(true, "Privacy Policy");
    ShowPrivacyPolicy();
}

void SA::Hide::ShowPrivacyPolicy() {
    World* world = ShellWorld();
    if (!world) {
        zr::LogError("SA: privacy policy before start-up; no dialog shown");
        return;
    }
    const SettingsData::ReleaseSettings& release = Settings.releaseSettings;
    AlertDialog dialog;
    dialog.title = release.privacyPolicyTitle;
    dialog.message = release.privacyPolicyDescription;
    dialog.positive = {"OK", [] {
                           if (!SaveData) SaveData.emplace();
                           if (SaveData->privacyPolicyAccepted) return;
                           SaveData->privacyPolicyAccepted = true;
                           Save();
                           if (privacyDialogOpen_) {
                               privacyDialogOpen_ = false;
                               LoadScript::AddLoadOperation(false, "Privacy Policy");
                           }
                       }};
    dialog.neutral = {
        "Privacy Policy", [] {
            if (World* w = ShellWorld()) {
                DeviceServices::Of(*w).OpenURL(Settings.releaseSettings.privacyPolicyURL);
            }
        }};
    dialog.onDismiss = [] {
        if (!SaveData || !SaveData->privacyPolicyAccepted) ShowPrivacyPolicy();
    };
    DeviceServices::Of(*world).ShowAlert(std::move(dialog));
}

void SA::Hide::Log(const std::string&, const GameObject*) {}
void SA::Hide::LogWarning(const std::string&, const GameObject*) {}
void SA::Hide::LogError(const std::string&, const GameObject*) {}
void SA::Hide::EventLog(const std::string&, const GameObject*) {}
void SA::Hide::EventLogWarning(const std::string&, const GameObject*) {}
void SA::Hide::EventLogError(const std::string&, const GameObject*) {}

void SA::Hide::ResetStaticState() {
    // Components that died with an earlier world read as null through their Refs already;
    // live ones of this world stay published.
    _isGame = false;
    saveBatchDepth_ = 0;
    saveBatchPending_ = false;
    onStart.Clear();
    onEnd.Clear();
    Settings = SettingsData{};
    SaveData.reset();
    TextSettingsData.clear();
    savePath.clear();
    if (saveFile_) saveFile_->Drain();
    saveFile_.reset();
    PlayerSettings::Reset();
    privacyDialogOpen_ = false;
    HapticGate::open = false;
    LoadScript::_loadOperation = 0;
    LoadScript::loadProgress = 0.0f;
    EventScript::debug = true;
}

}  // namespace zr
