/*
 * Edits a line of UTF-8 text from per-frame keyboard input while the field has focus. Focus is
 * held twice, in focused_ and as the UI system's focused field, and ActivateInputField and
 * ReleaseFocus change both together. ProcessKeyboard applies backspace, then typed text, then
 * submit; changes go through Refresh to the text component and placeholder before listeners hear
 * of them.
 */
#include "platform/ui/InputField.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UISystem.h"

namespace zr {

namespace {

// Counts by decoding, relying on DecodeUtf8 to move offset forward at each call.
std::size_t CountCodepoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count)
        DecodeUtf8(text, offset);
    return count;
}

// Removes the last UTF-8 code point.
void PopCodepoint(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so removal goes on until a lead byte or
        // ASCII byte is gone. For C3 A9 it drops A9, then C3, and stops.
        if ((last & 0xC0) != 0x80) return;
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_) return;
    focused_ = true;
    UISystem::Of(GetWorld()).SetFocusedField(this);
}

void InputField::ReleaseFocus() {
    focused_ = false;
    // Find, never add: this also runs while the world is being torn down.
    UISystem* ui = GetWorld().FindSystem<UISystem>();
    // Clears the system's record only if it still names this field, so another field's focus is
    // left alone.
    if (ui && ui->FocusedField() == this) ui->SetFocusedField(nullptr);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus is released before the listeners run, so they see an unfocused field, may activate it
    // again, and a nested deactivation returns at once.
    ReleaseFocus();
    onEndEdit.Invoke(text_);
}

bool InputField::Accepts(char32_t codepoint, std::size_t codepointsSoFar) const {
    if (characterLimit > 0 && codepointsSoFar >= static_cast<std::size_t>(characterLimit)) {
        return false;
    }
    // Control characters, delete and the Unicode replacement character, which decoders use for
    // malformed bytes, are refused for both content types.
    if (codepoint < 32 || codepoint == 0x7F || codepoint == U'\uFFFD') return false;
    if (contentType == ContentType::IntegerNumber) {
        if (codepoint >= U'0' && codepoint <= U'9') return true;
        // text_ grows as characters are accepted, so typing "-5-" into an empty field leaves "-5".
        return codepoint == U'-' && text_.empty();
    }
    return true;
}

void InputField::ProcessKeyboard(const InputFrame& input) {
    if (!focused_) return;
    bool changed = false;
    if (input.backspace && !text_.empty()) {
        PopCodepoint(text_);
        changed = true;
    }
    // Counted after the backspace, so in a full field the place it frees can be filled in the same
    // frame.
    std::size_t count = CountCodepoints(text_);
    for (std::size_t offset = 0; offset < input.text.size();) {
        const std::size_t begin = offset;
        const char32_t c = DecodeUtf8(input.text, offset);
        if (!Accepts(c, count)) continue;
        // Copies the character's original bytes, so no encoding step is needed.
        text_.append(input.text, begin, offset - begin);
        ++count;
        changed = true;
    }
    if (changed) {
        Refresh();
        // Runs at most once per frame, however many characters were typed or removed.
        onValueChanged.Invoke(text_);
    }
    // Comes last, so onEndEdit receives the text typed in the same frame as the submit.
    if (input.submit) DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* text = textComponent.Get()) text->SetText(text_);
    if (Graphic* shown = placeholder.Get()) shown->SetEnabled(text_.empty());
}

void InputField::OnPointerClick(const PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::Start() {
    // Brings the text component and placeholder into line with the initial text.
    Refresh();
}

void InputField::OnDisable() {
    // The edit is abandoned: no onEndEdit into listeners that may be going away with us.
    if (focused_) ReleaseFocus();
}

}  // namespace zr
