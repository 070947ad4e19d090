#pragma once
// InputField: a one-line editable text. A click focuses it; while focused, the UI system feeds
// it the frame's typed text, backspace and submit (World::GetInput()). Submit, or a press
// elsewhere, ends the edit (onEndEdit); disabling the field drops the edit without it.
// IntegerNumber accepts digits and one leading '-' (parsing the number is the caller's job).
// The shown string goes to textComponent; placeholder shows while the text is empty.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/PointerEvents.h"

namespace zr {

class Graphic;
class Text;
struct InputFrame;

enum class ContentType : std::int32_t { Standard, IntegerNumber };

class InputField : public Component, public IPointerClickHandler {
  public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // code points; 0: no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ActionList<const std::string&> onValueChanged;
    ActionList<const std::string&> onEndEdit;  // submit or focus lost

    const std::string& GetText() const { return text_; }
    // Replaces the text as is (no filtering) and refreshes the display; no onValueChanged.
    void SetText(std::string text);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // One frame of keyboard input while focused: typed text (filtered), backspace, submit.
    void ProcessKeyboard(const InputFrame& input);

    void OnPointerClick(const PointerEventData& eventData) override;
    void Start() override;
    void OnDisable() override;

  private:
    bool Accepts(char32_t codepoint, std::size_t codepointsSoFar) const;
    void ReleaseFocus();
    void Refresh();

    std::string text_;
    bool focused_ = false;
};

}  // namespace zr
