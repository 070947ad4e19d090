#pragma once
// The settings panel in the game's look: sound and music (on/off, volume), vibration, steering
// sensitivity and mode, screen shake, reduced flashing and the ghost car. Each tap applies at
// once and is saved (PlayerSettings::Change); BACK runs the closer its opener gave. Built into
// the scene's settings panel; PauseController opens it from the menu's gear and from pause.

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace zr {

class GameObject;
class Image;
class Text;

// The game's rounded press button: `label` on a `colour` face with a drop shadow, running
// `action` on click. Centred `position` away from the parent's centre.
GameObject& PressButton(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                        const Color& colour, const std::string& label, int fontSize,
                        std::function<void()> action);
// The dim full-screen backdrop under a dialog; it catches the pointer so nothing behind reacts.
Image& Backdrop(GameObject& parent);
// The rounded dark card a dialog sits on, `size` in canvas units, centred on `parent`.
GameObject& DialogCard(GameObject& parent, glm::vec2 size);

class SettingsPanelController : public Component {
  public:
    std::function<void()> onClose;  // BACK (and Escape while open)

    // The widgets showing each value; written by Refresh.
    struct Row {
        Ref<Image> face;  // toggles: green when on
        Ref<Text> value;  // "ON" / "OFF", "1.0x", the mode name
        Ref<Image> fill;  // volume bars
    };
    Row sound, soundVolume, music, musicVolume, vibration, sensitivity, mode, screenShake,
        reducedFlashing, ghostCar;

    // Shows the current settings.
    void Refresh();
    // One change: applies `edit` to the current settings, saves, shows.
    void Edit(const std::function<void(struct PlayerSettings&)>& edit);
    void Close();

    void OnEnable() override;  // Refresh
};

// Fills the settings panel object.
SettingsPanelController& BuildSettingsPanel(GameObject& panel);

}  // namespace zr
