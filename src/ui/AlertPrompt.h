#pragma once
// AlertPrompt: the game's own dialog, for devices that cannot show a native one. While it
// lives it is the device's alertFallback: a dialog handed to it shows its title and message on
// the prompt's panel; Answer closes it with the player's choice (the button's action, then the
// dialog's onDismiss, which may hand it the dialog again). One dialog at a time; a newer one
// takes the place of the old.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/AlertDialog.h"

namespace zr {

class GameObject;
class Text;

class AlertPrompt : public Component {
  public:
    Ref<GameObject> panel;  // shown while a dialog is open
    Ref<Text> title;
    Ref<Text> message;
    Ref<Text> positiveLabel;
    Ref<Text> neutralLabel;
    Ref<GameObject> neutralButton;  // hidden for dialogs without a neutral button

    void Show(AlertDialog dialog);
    // Closes the open dialog (if any) as the player chose.
    void Answer(AlertChoice choice);
    bool IsOpen() const { return open_.has_value(); }

    // Becomes the device's fallback (until a newer prompt does; a destroyed one drops what
    // it is handed, with a warning).
    void Awake() override;

  private:
    std::optional<AlertDialog> open_;
};

}  // namespace zr
