/*
 * Shows one dialog at a time on a panel and passes the player's choice to CloseAlert. Awake hides
 * the panel and registers the callback that leads to Show. Show fills the widgets and keeps the
 * dialog in open_, from which Answer takes it.
 */
#include "ui/AlertPrompt.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace zr {

void AlertPrompt::Awake() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
    // The callback can outlive this prompt, so it holds a Ref and checks it on each call.
    Ref<AlertPrompt> self(this);
    DeviceServices::Of(GetWorld()).alertFallback = [self](AlertDialog dialog) {
        if (AlertPrompt* prompt = self.Get()) {
            prompt->Show(std::move(dialog));
        } else {
            // Not dismissed: a dialog that shows itself again would come straight back.
            LogWarning("alert \"{}\" dropped: no prompt to show it", dialog.title);
        }
    };
}

void AlertPrompt::Show(AlertDialog dialog) {
    if (Text* text = title.Get()) text->SetText(dialog.title);
    if (Text* text = message.Get()) text->SetText(dialog.message);
    if (Text* text = positiveLabel.Get()) {
        text->SetText(dialog.positive.label.empty() ? "OK" : dialog.positive.label);
    }
    if (Text* text = neutralLabel.Get()) text->SetText(dialog.neutral.label);
    if (GameObject* button = neutralButton.Get()) button->SetActive(!dialog.neutral.label.empty());
    // Moved only now, since the lines above still read the dialog.
    open_ = std::move(dialog);
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
}

void AlertPrompt::Answer(AlertChoice choice) {
    if (!open_) return;
    // Taken out and cleared before CloseAlert, so a dialog shown again from there is not erased
    // afterwards.
    AlertDialog closing = std::move(*open_);
    open_.reset();
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
    // May show a dialog again, on this prompt.
    CloseAlert(closing, choice);
}

}  // namespace zr
