/*
 * Plays a scripted pointer and keys: the calls only store state, and Poll compares it with the
 * previous frame to find presses and releases.
 */
#include "platform/input/Input.h"

namespace zr {

void ScriptedInput::Down(glm::vec2 position) {
    position_ = position;
    down_ = true;
}

void ScriptedInput::Up() {
    down_ = false;
}

void ScriptedInput::Tap(glm::vec2 position) {
    position_ = position;
    tapQueued_ = true;
}

InputFrame ScriptedInput::Poll() {
    InputFrame frame;
    frame.pointer.position = position_;
    frame.pointer.held = down_;
    frame.pointer.pressed = (down_ && !wasDown_) || tapQueued_;
    // A tap with nothing held reports pressed and released in one frame, with held false.
    frame.pointer.released = (!down_ && wasDown_) || (tapQueued_ && !down_);
    wasDown_ = down_;
    tapQueued_ = false;
    frame.text = std::move(text_);
    text_.clear();
    frame.quitRequested = quit_;
    frame.escape = escape_;
    frame.focusLost = focusLost_;
    // quit_ stays set, so every later frame repeats the request.
    escape_ = focusLost_ = false;
    return frame;
}

}  // namespace zr
