/*
 * Builds the pause button, pause panel, settings gear, steering buttons and quit question, and
 * runs them from one PauseController. Buttons and Escape both lead to the same public methods,
 * which switch panels on and off and keep paused_ up to date. Stand does the actual freezing: it
 * saves the time scale and the car's two control flags, then puts them back, so its two calls must
 * come in pairs. The paused_ checks in Pause, Resume and OnDisable keep that pairing.
 */
#include "content/PauseUi.h"

#include "car/CarSettings.h"
#include "content/SettingsUi.h"
#include "content/UiNodes.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/PanelManager.h"
#include "shell/PlayerSettings.h"
#include "shell/SA.h"
#include "tools/OptionsHolderManager.h"
#include "world/HitPause.h"

namespace zr {
namespace {

const Color kResume = Color::Hex(0x4CC35A);
const Color kSettings = Color::Hex(0x3B82C4);
const Color kRestart = Color::Hex(0xF5B82E);
const Color kQuit = Color::Hex(0xE0533D);
const Color kIcon{0.95f, 0.96f, 1.0f, 1.0f};
const Color kIconBack{0.05f, 0.06f, 0.1f, 0.55f};
constexpr glm::vec2 kCornerButton{96.0f, 96.0f};

// Null when there is no options manager or it holds no car settings; Stand then changes only time
// and sound.
CarSettings* Car() {
    OptionsHolderManager* options = OptionsHolderManager::Instance.Get();
    return options && options->CarSettings ? options->CarSettings.get() : nullptr;
}

// A round button `position` away from a top corner (`anchor`), with a drawn icon on top.
GameObject& CornerButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                         std::function<void()> action) {
    // The button is a child of this spot and the spot is what gets returned, so callers add the
    // icon shapes beside the button, after it, and one SetActive hides both.
    RectTransform& spot = Element(parent, name, anchor, {0.5f, 0.5f}, position, kCornerButton);
    GameObject& button = PressButton(spot.GetGameObject(), "Button", {0.0f, 0.0f}, kCornerButton,
                                     kIconBack, "", 10, std::move(action));
    button.GetComponent<Image>()->cornerRadius = kCornerButton.x * 0.5f;
    return spot.GetGameObject();
}

}  // namespace

bool PauseController::SettingsOpen() const {
    const SettingsPanelController* panel = settings.Get();
    return panel && panel->GetGameObject().ActiveSelf();
}

void PauseController::Stand(bool still) {
    World& world = GetWorld();
    CarSettings* car = Car();
    if (still) {
        // A second Stand(true) without a Stand(false) between them would save 0 and two false
        // flags here, and the game would stay frozen after resuming.
        scale_ = world.time.timeScale;
        world.time.timeScale = 0.0f;
        if (car) {
            canSwerve_ = car->SwerveSettings.CanSwerve;
            canMoveForward_ = car->MoveForwardSettings.CanMoveForward;
            car->SwerveSettings.CanSwerve = false;
            car->MoveForwardSettings.CanMoveForward = false;
        }
    } else {
        // A hit pause caught by ours has run out meanwhile: its slow motion must not come back.
        const HitPause* hit = world.FindFirst<HitPause>();
        // If 0.1 was saved, pauseTimeScale is 0.1 and the hit pause is over, time returns to 1. If
        // the hit pause is still running, 0.1 comes back and the hit pause is left to finish.
        world.time.timeScale =
            hit && !hit->IsPausing() && scale_ == hit->pauseTimeScale ? 1.0f : scale_;
        // The saved flags come back rather than plain true, so a car that could not steer before
        // the pause still cannot afterwards.
        if (car) {
            car->SwerveSettings.CanSwerve = canSwerve_;
            car->MoveForwardSettings.CanMoveForward = canMoveForward_;
        }
    }
    AudioEngine::Of(world).SetPaused(still);
}

void PauseController::Pause() {
    // Makes repeated calls harmless: losing focus while already paused, or in the menu, changes
    // nothing.
    if (paused_ || !SA::IsGame()) return;
    paused_ = true;
    Stand(true);
    if (GameObject* panel = pausePanel.Get()) panel->SetActive(true);
}

void PauseController::Resume() {
    if (!paused_) return;
    // Escape reaches Resume only when the question and settings are closed, but other callers may
    // come with either still open, so both are closed here.
    CloseQuestion();
    if (SettingsOpen()) settings->GetGameObject().SetActive(false);
    if (GameObject* panel = pausePanel.Get()) panel->SetActive(false);
    paused_ = false;
    Stand(false);
}

void PauseController::OpenSettings() {
    SettingsPanelController* panel = settings.Get();
    if (!panel) return;
    // The gear in the menu also leads here; then the pause panel is already hidden and this
    // changes nothing.
    if (GameObject* pause = pausePanel.Get()) pause->SetActive(false);
    panel->GetGameObject().SetActive(true);
}

void PauseController::CloseSettings() {
    if (SettingsPanelController* panel = settings.Get()) panel->GetGameObject().SetActive(false);
    // Settings opened from the menu have no pause panel to go back to, hence the paused_ test.
    if (GameObject* pause = pausePanel.Get(); pause && paused_) pause->SetActive(true);
}

void PauseController::AskToQuit() {
    if (GameObject* question = confirmPanel.Get()) question->SetActive(true);
}

void PauseController::CloseQuestion() {
    if (GameObject* question = confirmPanel.Get()) question->SetActive(false);
}

// Leaves paused_ set, because OnDisable restores nothing when it is false. Without a panel manager
// only the question closes and the game stays paused.
void PauseController::Restart() {
    CloseQuestion();
    // Time stays still through the fade; OnDisable gives it back when the scene goes.
    if (PanelManager* manager = panels.Get()) manager->ReloadScene("retry");
}

void PauseController::Quit() {
    GetWorld().RequestQuit();
}

void PauseController::Start() {
    if (!panels) panels = PanelManager::manager;
    // The swap also empties the static openOnLoad, so a controller created by a later scene load
    // does not open the panel again. A controller with its own openAtStart leaves openOnLoad
    // alone.
    if (openAtStart.empty()) std::swap(openAtStart, openOnLoad);
    if (SettingsPanelController* panel = settings.Get()) {
        // The callback holds a Ref and checks it on each call, since the panel may outlive this
        // controller.
        Ref<PauseController> self(this);
        panel->onClose = [self] {
            if (auto* pause = self.Get()) pause->CloseSettings();
        };
        panel->GetGameObject().SetActive(false);
    }
    // These are frames, not seconds, so the count goes on while time is stopped.
    if (!openAtStart.empty()) openDelay_ = openAtStart == "pause" ? 150 : 30;
}

void PauseController::Update() {
    const InputFrame& input = GetWorld().GetInput();
    // One press closes one layer, topmost first. The question can lie over the pause panel, so
    // testing paused_ earlier would resume the game instead of just closing the question.
    if (input.escape) {
        const GameObject* question = confirmPanel.Get();
        if (question && question->ActiveSelf()) {
            CloseQuestion();
        } else if (SettingsOpen()) {
            CloseSettings();
        } else if (paused_) {
            Resume();
        } else if (SA::IsGame()) {
            Pause();
        } else {
            AskToQuit();
        }
    }
    // Comes after Escape, so if a press resumes the game in the same frame that focus is lost, the
    // game is paused again.
    if (input.focusLost) Pause();

    // The starting value of -1 fails the first test, so nothing opens unless Start set a delay.
    // "pause" goes through here twice: after 150 frames it starts a level, and 90 frames later, as
    // "pause now", it pauses.
    if (openDelay_ > 0 && --openDelay_ == 0) {
        if (openAtStart == "pause") {
            if (!SA::IsGame()) SA::StartGame(true);
            openDelay_ = 90;  // let the car drive into the level first
            openAtStart = "pause now";
        } else if (openAtStart == "pause now") {
            Pause();
        } else if (openAtStart == "settings") {
            OpenSettings();
        }
    }
    // Worked out afresh each frame, so Pause and Resume need not touch the button.
    if (GameObject* button = pauseButton.Get()) button->SetActive(SA::IsGame() && !paused_);
    if (GameObject* buttons = steerButtons.Get()) {
        buttons->SetActive(SA::IsGame() && !paused_ &&
                           PlayerSettings::Current().steeringMode == SteeringMode::CornerButtons);
    }
}

void PauseController::OnDisable() {
    // An unpaused controller must not run Stand(false), which would overwrite the current time
    // scale and car flags with old saved values.
    if (!paused_) return;
    paused_ = false;
    Stand(false);
}

PauseController& BuildPauseUi(GameObject& safeArea, GameObject& settingsPanel, GameObject& menu) {
    GameObject& root = Stretched(safeArea, "Pause").GetGameObject();
    auto& controller = root.AddComponent<PauseController>();
    Ref<PauseController> self(&controller);
    // Wraps a member function as a button action that does nothing once the controller is gone.
    const auto call = [self](void (PauseController::*operation)()) {
        return [self, operation] {
            if (PauseController* pause = self.Get()) (pause->*operation)();
        };
    };

    // The pause button: two bars.
    GameObject& pause = CornerButton(root, "PauseButton", {0.0f, 1.0f}, {72.0f, -112.0f},
                                     call(&PauseController::Pause));
    // Bars 16 wide centred at -14 and 14 leave a gap of 12 between them.
    Shape(pause, "Bar", {-14.0f, 0.0f}, {16.0f, 44.0f}, kIcon, 4.0f);
    Shape(pause, "Bar", {14.0f, 0.0f}, {16.0f, 44.0f}, kIcon, 4.0f);
    pause.SetActive(false);
    controller.pauseButton = &pause;

    // The corner steering buttons: drawn only; the car reads the pointer in their zones.
    GameObject& steer = Stretched(root, "SteerButtons").GetGameObject();
    for (const float side : {-1.0f, 1.0f}) {
        RectTransform& spot =
            Element(steer, side < 0.0f ? "Left" : "Right", {side < 0.0f ? 0.0f : 1.0f, 0.0f},
                    {0.5f, 0.5f}, {-side * 120.0f, 250.0f}, {170.0f, 170.0f});
        Shape(spot.GetGameObject(), "Face", {0.0f, 0.0f}, {170.0f, 170.0f}, kIconBack, 85.0f);
        // On the left the arms sit at (-8, 18) turned 45 degrees and (-8, -18) turned -45; the
        // right button mirrors both.
        for (const float arm : {45.0f, -45.0f}) {
            // Two bars make a chevron pointing to its side.
            Shape(spot.GetGameObject(), "Arm", {side * 8.0f, arm > 0.0f ? 18.0f : -18.0f},
                  {60.0f, 18.0f}, kIcon, 6.0f, -side * arm);
        }
    }
    steer.SetActive(false);
    controller.steerButtons = &steer;

    // The gear: a wheel of teeth round a hub, under the money (the left holds the developer
    // button and the garage).
    GameObject& gear = CornerButton(menu, "SettingsGear", {1.0f, 1.0f}, {-72.0f, -165.0f},
                                    call(&PauseController::OpenSettings));
    for (int i = 0; i < 8; ++i) {
        const float degrees = 45.0f * static_cast<float>(i);
        const float radians = glm::radians(degrees);
        // Sine for x and cosine for y put tooth 0 at the top and tooth 2, at 90 degrees, at (30,
        // 0). Turning each by -degrees keeps its 18-long side along the radius, from 21 to 39, so
        // the wheel of radius 26 drawn next covers the inner ends.
        Shape(gear, "Tooth", {30.0f * std::sin(radians), 30.0f * std::cos(radians)}, {16.0f, 18.0f},
              kIcon, 3.0f, -degrees);
    }
    Shape(gear, "Wheel", {0.0f, 0.0f}, {52.0f, 52.0f}, kIcon, 26.0f);
    Shape(gear, "Hub", {0.0f, 0.0f}, {22.0f, 22.0f}, kIconBack, 11.0f);
    // The gear is a child of the menu, not of this root, so it shows and hides with the menu.
    controller.settingsGear = &gear;

    // The pause panel.
    GameObject& panel = Stretched(root, "PausePanel").GetGameObject();
    Backdrop(panel);
    GameObject& card = DialogCard(panel, {580.0f, 690.0f});
    CentredLabel(card, "Title", {0.0f, 255.0f}, {540.0f, 90.0f}, "PAUSED", 60, TextType::t1, 2.5f);
    // The four buttons are 125 apart and 104 high, which leaves 21 between them.
    PressButton(card, "ResumeButton", {0.0f, 130.0f}, {440.0f, 104.0f}, kResume, "RESUME", 44,
                call(&PauseController::Resume));
    PressButton(card, "SettingsButton", {0.0f, 5.0f}, {440.0f, 104.0f}, kSettings, "SETTINGS", 44,
                call(&PauseController::OpenSettings));
    PressButton(card, "RestartButton", {0.0f, -120.0f}, {440.0f, 104.0f}, kRestart, "RESTART LEVEL",
                40, call(&PauseController::Restart));
    PressButton(card, "QuitButton", {0.0f, -245.0f}, {440.0f, 104.0f}, kQuit, "QUIT", 44,
                call(&PauseController::AskToQuit));
    panel.SetActive(false);
    controller.pausePanel = &panel;

    // The settings panel draws above the pause panel, the question above everything.
    settingsPanel.GetTransform().SetParent(&root.GetTransform(), false);
    controller.settings = &BuildSettingsPanel(settingsPanel);

    GameObject& question = Stretched(root, "QuitQuestion").GetGameObject();
    Backdrop(question);
    GameObject& box = DialogCard(question, {580.0f, 420.0f});
    CentredLabel(box, "Question", {0.0f, 110.0f}, {520.0f, 80.0f}, "QUIT THE GAME?", 48,
                 TextType::t1, 2.5f);
    CentredLabel(box, "Note", {0.0f, 30.0f}, {520.0f, 60.0f}, "Your progress is saved.", 30,
                 TextType::t3, 2.0f);
    PressButton(box, "YesButton", {-120.0f, -110.0f}, {200.0f, 100.0f}, kQuit, "YES", 44,
                call(&PauseController::Quit));
    PressButton(box, "NoButton", {120.0f, -110.0f}, {200.0f, 100.0f}, kResume, "NO", 44,
                call(&PauseController::CloseQuestion));
    question.SetActive(false);
    controller.confirmPanel = &question;
    return controller;
}

}  // namespace zr
