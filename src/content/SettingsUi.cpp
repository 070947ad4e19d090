/*
 * Builds the settings dialog from UI nodes and keeps its widgets in step with the stored player
 * settings. BuildSettingsPanel lays out the card, and a row builder creates the buttons and leaves
 * references to the widgets in the controller's rows. A tap passes a small change to Edit, which
 * applies it to a copy, hands that to PlayerSettings::Change and has Refresh repaint from the
 * stored values. The widgets keep no settings of their own, so PlayerSettings stays the one
 * source. The button, backdrop and card helpers sit outside the anonymous namespace for use by
 * other dialogs.
 */
#include "content/SettingsUi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/UiNodes.h"
#include "economy/ButtonClick.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/PlayerSettings.h"

namespace zr {
namespace {

constexpr float kRowTop = 352.0f;
constexpr float kRowPitch = 76.0f;
constexpr int kLabelSize = 32;
constexpr int kValueSize = 28;
const Color kCard{0.11f, 0.13f, 0.21f, 0.97f};
const Color kOn = Color::Hex(0x4CC35A);
const Color kOff{0.35f, 0.37f, 0.45f, 1.0f};
const Color kStepper = Color::Hex(0x3B82C4);
const Color kBarBack{0.05f, 0.06f, 0.1f, 1.0f};
const Color kBarFill = Color::Hex(0xF5B82E);
const Color kBack = Color::Hex(0xF5B82E);

constexpr float kVolumeStep = 0.1f;
constexpr float kSensitivityStep = 0.25f;

// Rows count down from 0 at the top: row 0 sits at 352 and row 9 at 352 - 9 * 76 = -332. A row 10
// would land at -408, inside the BACK button, which spans -490 to -390.
float RowY(int row) {
    return kRowTop - kRowPitch * static_cast<float>(row);
}

const char* ModeLabel(SteeringMode mode) {
    switch (mode) {
        case SteeringMode::DragAnywhere:
            return "DRAG ANYWHERE";
        case SteeringMode::CornerButtons:
            return "CORNER BUTTONS";
        case SteeringMode::LowerHalf:
            return "ONE THUMB";
    }
    // Reached by a value outside the enum. With no default case above, compilers can warn when a
    // new mode lacks a label.
    return "?";
}

SteeringMode NextMode(SteeringMode mode) {
    switch (mode) {
        case SteeringMode::DragAnywhere:
            return SteeringMode::CornerButtons;
        case SteeringMode::CornerButtons:
            return SteeringMode::LowerHalf;
        // LowerHalf wraps round to the first mode here, and an unknown value lands on it too. A
        // new mode needs its own case, or the cycle will never reach it.
        default:
            return SteeringMode::DragAnywhere;
    }
}

float Step(float value, float step, float low, float high) {
    return std::clamp(std::round((value + step) / std::abs(step)) * std::abs(step), low, high);
}

// Lives only while the panel is built. Its click handlers capture a Ref and a function pointer by
// value, never the builder itself, so they keep working after it is gone.
class RowBuilder {
  public:
    RowBuilder(GameObject& card, SettingsPanelController& controller)
        : card_(card), controller_(controller) {}

    // An indented label starts 30 units further right in the smaller size, which marks its row as
    // belonging to the one above.
    void Label(int row, const char* text, bool indented = false) {
        RectTransform& box = Element(card_, "Label", {0.5f, 0.5f}, {0.0f, 0.5f},
                                     {indented ? -250.0f : -280.0f, RowY(row)}, {300.0f, 64.0f});
        OutlinedLabel(box.GetGameObject(), text, indented ? kValueSize : kLabelSize, TextType::t3,
                      2.0f, {.alignment = TextAnchor::MiddleLeft, .bestFit = true});
    }

    // An ON/OFF pill.
    void Toggle(int row, const char* label, SettingsPanelController::Row& out,
                void (*flip)(PlayerSettings&)) {
        Label(row, label);
        // A Ref rather than a plain reference, so a click that comes after the controller is
        // destroyed finds null and does nothing.
        Ref<SettingsPanelController> controller(&controller_);
        GameObject& button = PressButton(card_, "Toggle", {190.0f, RowY(row)}, {170.0f, 60.0f},
                                         kOff, "OFF", kValueSize, [controller, flip] {
                                             if (auto* c = controller.Get()) c->Edit(flip);
                                         });
        // PressButton returns the object that carries the face image, with the caption on a child;
        // hence the two different lookups. The "OFF" look is a placeholder until Refresh runs.
        out.face = button.GetComponent<Image>();
        out.value = button.GetComponentInChildren<Text>();
    }

    // "-" bar "+", or "-" value "+" without a bar.
    void Stepper(int row, const char* label, bool indented, bool bar,
                 SettingsPanelController::Row& out, void (*down)(PlayerSettings&),
                 void (*up)(PlayerSettings&)) {
        Label(row, label, indented);
        Ref<SettingsPanelController> controller(&controller_);
        const float y = RowY(row);
        PressButton(card_, "Less", {40.0f, y}, {64.0f, 60.0f}, kStepper, "-", kLabelSize,
                    [controller, down] {
                        if (auto* c = controller.Get()) c->Edit(down);
                    });
        PressButton(card_, "More", {280.0f, y}, {64.0f, 60.0f}, kStepper, "+", kLabelSize,
                    [controller, up] {
                        if (auto* c = controller.Get()) c->Edit(up);
                    });
        // Fills in either `fill` or `value` of the row and leaves the other empty, which is why
        // Refresh tests each reference before using it.
        if (bar) {
            Shape(card_, "Bar", {160.0f, y}, {150.0f, 22.0f}, kBarBack, 11.0f);
            // Two units smaller than the bar on each side, so the dark back shows as a rim. Filled
            // mode makes SetFillAmount decide how much of it is drawn.
            Image& fill = Shape(card_, "Fill", {160.0f, y}, {146.0f, 18.0f}, kBarFill, 9.0f);
            fill.type = ImageType::Filled;
            out.fill = &fill;
        } else {
            RectTransform& box = Centred(card_, "Value", {160.0f, y}, {150.0f, 60.0f});
            out.value = &OutlinedLabel(box.GetGameObject(), "", kValueSize, TextType::t3, 2.0f);
        }
    }

    void Cycle(int row, const char* label, SettingsPanelController::Row& out,
               void (*next)(PlayerSettings&)) {
        Label(row, label);
        Ref<SettingsPanelController> controller(&controller_);
        GameObject& button = PressButton(card_, "Mode", {160.0f, RowY(row)}, {300.0f, 60.0f},
                                         kStepper, "", kValueSize - 4, [controller, next] {
                                             if (auto* c = controller.Get()) c->Edit(next);
                                         });
        // The caption starts empty; Refresh writes the mode's name into it.
        out.value = button.GetComponentInChildren<Text>();
    }

  private:
    GameObject& card_;
    SettingsPanelController& controller_;
};

}  // namespace

// The holder carries the position and size, and the stretched face inside it carries the image,
// shadow and click. The face is what is returned, so callers who want to move the button must go
// to its parent.
GameObject& PressButton(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                        const Color& colour, const std::string& label, int fontSize,
                        std::function<void()> action) {
    GameObject& holder = Centred(parent, name, position, size).GetGameObject();
    GameObject& button = Stretched(holder, "Face").GetGameObject();
    Image& face = button.AddComponent<Image>();
    face.SetColor(colour);
    // Taken from the shorter side so corners keep their proportion: a 360 x 100 button gets a
    // radius of 30, a 64 x 60 one 18.
    face.cornerRadius = std::min(size.x, size.y) * 0.3f;
    Shadow& shade = button.AddComponent<Shadow>();
    shade.effectDistance = {0.0f, -6.0f};
    shade.effectColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
    button.AddComponent<ButtonClick>().onClick.AddListener(std::move(action));
    RectTransform& text = Centred(button, "Label", {0.0f, 0.0f}, size - glm::vec2(16.0f, 8.0f));
    OutlinedLabel(text.GetGameObject(), label, fontSize, TextType::t2, 2.0f, {.bestFit = true});
    return button;
}

Image& Backdrop(GameObject& parent) {
    RectTransform& rect =
        Element(parent, "Backdrop", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f});
    Image& dim = rect.GetGameObject().AddComponent<Image>();
    dim.SetColor(Color(0.02f, 0.03f, 0.06f, 0.72f));
    return dim;  // a raycast target: the game behind gets no taps
}

GameObject& DialogCard(GameObject& parent, glm::vec2 size) {
    GameObject& card = Centred(parent, "Card", {0.0f, 0.0f}, size).GetGameObject();
    Image& face = card.AddComponent<Image>();
    face.SetColor(kCard);
    face.cornerRadius = 36.0f;
    return card;
}

// Settings may have changed while the panel was hidden, so the widgets are repainted each time it
// is enabled.
void SettingsPanelController::OnEnable() {
    Refresh();
}

// `edit` changes a copy, so the current settings stay untouched until Change takes the finished
// result. It must hold a function; calling an empty std::function throws.
void SettingsPanelController::Edit(const std::function<void(PlayerSettings&)>& edit) {
    PlayerSettings next = PlayerSettings::Current();
    edit(next);
    PlayerSettings::Change(next);
    // Reads the settings back instead of showing `next`, so the widgets display what was really
    // stored.
    Refresh();
}

// Hiding the panel is left to `onClose`; without one, BACK does nothing.
void SettingsPanelController::Close() {
    if (onClose) onClose();
}

// Rows not yet filled in hold null references and are skipped, so a call before BuildSettingsPanel
// has finished changes nothing for them.
void SettingsPanelController::Refresh() {
    const PlayerSettings& s = PlayerSettings::Current();
    const auto toggle = [](Row& row, bool on) {
        if (Image* face = row.face.Get()) face->SetColor(on ? kOn : kOff);
        if (Text* text = row.value.Get()) text->SetText(on ? "ON" : "OFF");
    };
    // With the sound or music off, its bar turns grey but keeps its length, so the volume that
    // will return stays visible.
    const auto bar = [](Row& row, float amount, bool on) {
        if (Image* fill = row.fill.Get()) {
            fill->SetFillAmount(amount);
            fill->SetColor(on ? kBarFill : kOff);
        }
    };
    toggle(sound, s.soundOn);
    bar(soundVolume, s.soundVolume, s.soundOn);
    toggle(music, s.musicOn);
    bar(musicVolume, s.musicVolume, s.musicOn);
    toggle(vibration, s.vibrationOn);
    if (Text* text = sensitivity.value.Get()) {
        char value[16];
        // Two decimals show quarter steps in full, such as "1.25x". snprintf cuts a longer text to
        // fit the buffer and still terminates it.
        std::snprintf(value, sizeof value, "%.2fx", static_cast<double>(s.steeringSensitivity));
        text->SetText(value);
    }
    if (Text* text = mode.value.Get()) text->SetText(ModeLabel(s.steeringMode));
    toggle(screenShake, s.screenShake);
    toggle(reducedFlashing, s.reducedFlashing);
    toggle(ghostCar, s.ghostCar);
}

SettingsPanelController& BuildSettingsPanel(GameObject& panel) {
    Backdrop(panel);
    GameObject& card = DialogCard(panel, {660.0f, 1060.0f});
    CentredLabel(card, "Title", {0.0f, 462.0f}, {600.0f, 90.0f}, "SETTINGS", 56, TextType::t1,
                 2.5f);

    // Sits on the panel itself rather than the card, so enabling the panel object triggers
    // OnEnable. The caller still has to set `onClose`.
    auto& controller = panel.AddComponent<SettingsPanelController>();
    RowBuilder rows(card, controller);
    // The row functions are plain function pointers, so these lambdas cannot capture; what they
    // need comes in through `s`.
    rows.Toggle(0, "SOUND", controller.sound, [](PlayerSettings& s) { s.soundOn = !s.soundOn; });
    rows.Stepper(
        1, "VOLUME", true, true, controller.soundVolume,
        [](PlayerSettings& s) { s.soundVolume = Step(s.soundVolume, -kVolumeStep, 0.0f, 1.0f); },
        [](PlayerSettings& s) { s.soundVolume = Step(s.soundVolume, kVolumeStep, 0.0f, 1.0f); });
    rows.Toggle(2, "MUSIC", controller.music, [](PlayerSettings& s) { s.musicOn = !s.musicOn; });
    rows.Stepper(
        3, "VOLUME", true, true, controller.musicVolume,
        [](PlayerSettings& s) { s.musicVolume = Step(s.musicVolume, -kVolumeStep, 0.0f, 1.0f); },
        [](PlayerSettings& s) { s.musicVolume = Step(s.musicVolume, kVolumeStep, 0.0f, 1.0f); });
    rows.Toggle(4, "VIBRATION", controller.vibration,
                [](PlayerSettings& s) { s.vibrationOn = !s.vibrationOn; });
    rows.Stepper(
        5, "STEERING", false, false, controller.sensitivity,
        [](PlayerSettings& s) {
            s.steeringSensitivity =
                Step(s.steeringSensitivity, -kSensitivityStep, PlayerSettings::kMinSensitivity,
                     PlayerSettings::kMaxSensitivity);
        },
        [](PlayerSettings& s) {
            s.steeringSensitivity =
                Step(s.steeringSensitivity, kSensitivityStep, PlayerSettings::kMinSensitivity,
                     PlayerSettings::kMaxSensitivity);
        });
    rows.Cycle(6, "STEER BY", controller.mode,
               [](PlayerSettings& s) { s.steeringMode = NextMode(s.steeringMode); });
    rows.Toggle(7, "SCREEN SHAKE", controller.screenShake,
                [](PlayerSettings& s) { s.screenShake = !s.screenShake; });
    rows.Toggle(8, "LESS FLASHING", controller.reducedFlashing,
                [](PlayerSettings& s) { s.reducedFlashing = !s.reducedFlashing; });
    rows.Toggle(9, "GHOST CAR", controller.ghostCar,
                [](PlayerSettings& s) { s.ghostCar = !s.ghostCar; });

    Ref<SettingsPanelController> self(&controller);
    PressButton(card, "BackButton", {0.0f, -440.0f}, {360.0f, 100.0f}, kBack, "BACK", 44, [self] {
        if (auto* c = self.Get()) c->Close();
    });
    // Must follow the rows: it replaces their placeholder captions and colours with the stored
    // values.
    controller.Refresh();
    return controller;
}

}  // namespace zr
