/*
 * Builds the caption once, in Start, so a later change of the saved level does not alter the shown
 * text.
 */
#include "shell/GetCurrentLevel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"

namespace zr {

std::string GetCurrentLevel::Caption(TextType type) {
    const SettingsData::UISettings& ui = SA::Settings.uiSettings;
    // With a saved level of 3, the completed caption says 3 and the other two say 4.
    const int n = type == TextType::levelCompleted ? SA::GetLevel() : SA::GetLevel() + 1;
    std::string caption = ui.levelText + " " + std::to_string(n);
    if (type == TextType::levelCompleted) caption += " " + ui.levelCompletedText;
    if (type == TextType::levelFailed) caption += " " + ui.levelFailedText;
    return caption;
}

void GetCurrentLevel::Start() {
    text = GetGameObject().GetComponent<Text>();
    if (Text* label = text.Get()) label->SetText(Caption(textType));
}

}  // namespace zr
