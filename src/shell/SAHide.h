#pragma once
// SA::Hide: the start-up and loading steps of the session facade, and its silent log hooks.

#include <memory>
#include <string>

#include "shell/SA.h"

namespace zr {

class SaveFile;

class SA::Hide {
  public:
    // Full path of the save file: the data folder followed by "/save.data". Set by Load().
    static std::string savePath;

    // Start-up proper (after Initialize has made the persistent shell object): Load(),
    // SetFrameRate(), the shell components in order, the privacy prompt on a launch whose
    // record has not accepted it (when the settings name a policy and someone can answer),
    // and "Init" closed 0.25 s of real time later.
    static void Initialize();
    // LoadSettings(), then the save record (fresh when off, missing or unreadable).
    static void Load();
    // The "SettingsData" asset (defaults when missing or of another type), then text styles.
    static void LoadSettings();
    // Vertical sync off, 60 frames per second.
    static void SetFrameRate();
    // Unless accepted already: holds the loading scene with "Privacy Policy" and shows the
    // dialog until the player presses "OK".
    static void CheckPrivacyPolicy();
    // The privacy dialog: "OK" accepts and saves, "Privacy Policy" opens the address; any
    // dismissal without acceptance shows it again.
    static void ShowPrivacyPolicy();

    // Log hooks of the shell: they take the message and an optional context and print nothing.
    static void Log(const std::string& message, const GameObject* context = nullptr);
    static void LogWarning(const std::string& message, const GameObject* context = nullptr);
    static void LogError(const std::string& message, const GameObject* context = nullptr);
    static void EventLog(const std::string& message, const GameObject* context = nullptr);
    static void EventLogWarning(const std::string& message, const GameObject* context = nullptr);
    static void EventLogError(const std::string& message, const GameObject* context = nullptr);

    // Puts every piece of shell static state back to its launch value. Start-up calls it, so
    // each new world (tests make many in one process) starts like a fresh launch.
    static void ResetStaticState();
    // The save file in use, or null before Load().
    static SaveFile* File();

    // Launch option (the --dev flag): play a development build whatever the settings asset
    // says, so the developer panel is there. Kept across start-ups; the launcher sets it.
    static inline bool developerBuild = false;

  private:
    friend class SA;
    static void LoadSettingsData();
    static void LoadTextSettings();
    static void LoadSaveData();

    static std::unique_ptr<SaveFile> saveFile_;
    static bool privacyDialogOpen_;
};

}  // namespace zr
