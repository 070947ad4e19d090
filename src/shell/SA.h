#pragma once
// SA: the session facade. Keeps the play-session flag, tells the game when a play session
// starts and ends, changes scenes behind a black fade, forwards haptics and holds the
// settings and the save record. All of it is static and lives for the whole app run; the SA
// component on the persistent shell object only publishes itself as `instance` and hosts the
// delay routine of EndGame. SA::Hide holds the start-up steps that callers outside the shell
// do not use.
//
// The static operations reach the world through the live shell components: `instance`, else
// `Init` (see ShellWorld). Before start-up, operations that need the world log and do nothing.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "shell/SaveData.h"
#include "shell/SettingsData.h"
#include "tools/HandlerList.h"
#include "tools/HapticTypes.h"

namespace zr {

class GameObject;
class Initialize;
class Transform;
class World;

class SA : public Component {
  public:
    class Hide;

    // --- static state ------------------------------------------------------------------------
    static Ref<SA> instance;                      // the SA on the persistent shell object
    static Ref<Initialize> Init;                  // the live start-up component
    static SettingsData Settings;                 // the settings asset in use
    static std::optional<zr::SaveData> SaveData;  // the save record in memory, or none
    static HandlerList<> onStart;                 // a play session started
    static HandlerList<bool> onEnd;               // a play session ended (win)
    static std::string TextSettingsData;          // from Settings.uiSettings.textStyles

    // The world of the live shell components, or null before start-up.
    static World* ShellWorld();

    // --- play session ------------------------------------------------------------------------
    // The session flag: true while a play session runs. Every write reaches the log hook.
    static bool IsGame() { return _isGame; }
    static void SetIsGame(bool value);
    // Starts a play session: the flag, then the onStart handlers in order, then (openPanel)
    // the game panels. Ignored while one runs.
    static void StartGame(bool openPanel);
    // Ends the play session: the flag, the onEnd handlers (they see the level just played),
    // on a win level + 1 and Save(), then (openPanel) the win or lose panels, after `delay`
    // seconds of real time when it is not 0. Ignored outside a session unless forceEnd.
    static void EndGame(bool win, float delay = 0.0f, bool forceEnd = false, bool openPanel = true);

    // --- scenes ------------------------------------------------------------------------------
    // Fade to black; when black: empty onStart and onEnd, then LoadScene(sceneIndex).
    static void ReloadScene(int sceneIndex);
    // Replaces the current scene with that build index at the end of this frame.
    static void LoadScene(int sceneIndex);

    // --- utilities ---------------------------------------------------------------------------
    // One device haptic through the haptic gate: at most one per gate opening; None, and any
    // kind while the player has vibration off, only closes the gate.
    static void PlayHaptic(HapticTypes haptic);
    // A routine for the caller to start on a component of its choice: after `time` seconds of
    // real time it runs `action` (unless empty or the component is gone by then).
    static Routine Timer(float time, std::function<void()> action);
    // HSV (each 0..1) to RGB, unclamped, with `alpha`.
    static Color HSVToRGB(float h, float s, float v, float alpha);
    // Hue in degrees, saturation, value and alpha in percent.
    static Color HSVToRGB360(float h, float s, float v, float alpha);
    // "Root/Child/Node": the names from the root down, no leading separator.
    static std::string GetHierachyPath(const Transform& node);
    static std::string GetHierachyPath(const GameObject& node);

    // --- save record -------------------------------------------------------------------------
    // Rewrites the save file from the record in memory (a new record's values when there is
    // none); nothing when loadSaveData is off. Inside a SaveBatch the write waits for its end.
    static void Save();
    // One user action, one record on disk: the saves asked for while a batch lives (also by
    // nested batches and by bus handlers it reaches) become one write when the outermost batch
    // ends, so a crash never leaves half an action in the file. Main thread only.
    class SaveBatch {
      public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };
    // Fields of the record in memory (a new record's values when there is none).
    static int GetLevel();
    static int GetMoneys();
    static int GetEnvironmentIndex();
    static int GetCarIndex();
    static int GetBoostUpgradeIndex();
    static int GetPowerUpgradeIndex();
    static int GetIncomeUpgradeIndex();
    static float GetCarNitroDuration();
    static float GetHitBrakeDuration();
    static int GetIncomeAmount();
    static int GetCarBoostIndex();
    static int GetCarBumperIndex();
    static int GetCarArmorIndex();
    static int GetCarWeaponIndex();
    static int GetCarWheelIndex();
    static int GetDeathZombie();
    static float GetZombieCombo();
    static bool GetShowedSwerveTutorial();
    static bool GetShowedBoostTutorial();

    // --- component ---------------------------------------------------------------------------
    void Awake() override;      // instance = this
    void OnDestroy() override;  // the last save reaches the disk; later saves go nowhere

  private:
    friend class Hide;
    static const zr::SaveData& Record();
    static void ShowEndPanels(bool win);
    Routine EndDelay(float delay, bool win);

    static bool _isGame;
    static int saveBatchDepth_;     // live SaveBatch scopes
    static bool saveBatchPending_;  // a save was asked for inside them
};

}  // namespace zr
