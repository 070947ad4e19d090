#pragma once
// PauseController: pause during play, the settings panel and the quit question. A pause button
// shows while a level is played; it, Escape and the window losing focus pause. Paused: game time
// stands still (simulation, routines and tweens on scaled time), the car takes no input, the
// effects and music hold; the pause panel offers RESUME, SETTINGS, RESTART LEVEL and QUIT (which
// asks first). Escape closes what is open, resumes, or outside play asks before quitting; the
// window's close button still quits at once. The gear in the menu opens the settings. One per
// game scene; leaving the scene while paused gives the time back.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class GameObject;
class PanelManager;
class SettingsPanelController;

class PauseController : public Component {
  public:
    Ref<GameObject> pauseButton;   // top left during play
    Ref<GameObject> pausePanel;    // RESUME, SETTINGS, RESTART LEVEL, QUIT
    Ref<GameObject> confirmPanel;  // "QUIT THE GAME?" YES / NO
    Ref<GameObject> settingsGear;  // in the menu
    Ref<GameObject> steerButtons;  // the two corner buttons, when the player steers with them
    Ref<SettingsPanelController> settings;
    Ref<PanelManager> panels;
    // "settings" or "pause": opened by itself once the game runs (screenshots).
    std::string openAtStart;
    // Taken by the first controller that starts (the --open flag).
    static inline std::string openOnLoad;

    bool IsPaused() const { return paused_; }
    void Pause();
    void Resume();
    void OpenSettings();
    void CloseSettings();
    void AskToQuit();
    void CloseQuestion();
    void Restart();
    void Quit();  // the game ends; the save is already on disk

    void Start() override;
    void Update() override;     // Escape, focus, the pause button's visibility
    void OnDisable() override;  // time and sound back if the scene goes while paused

  private:
    void Stand(bool still);
    bool SettingsOpen() const;

    bool paused_ = false;
    float scale_ = 1.0f;  // time scale before the pause
    bool canSwerve_ = false;
    bool canMoveForward_ = false;
    int openDelay_ = -1;  // frames until openAtStart happens
};

// Builds the pause button, pause panel, quit question and the menu's gear above `safeArea`'s
// other panels, wires them to the scene's settings panel and returns the controller.
PauseController& BuildPauseUi(GameObject& safeArea, GameObject& settingsPanel, GameObject& menu);

}  // namespace zr
