#pragma once
// Input: the primary pointer (left mouse button or first finger) and typed text, as seen in one
// frame. Sources: the SDL window, or a scripted source for tests, autoplay and benchmarks.

#include <glm/vec2.hpp>
#include <string>

namespace zr {

struct PointerFrame {
    bool pressed = false;      // went down this frame
    bool held = false;         // down at the end of this frame
    bool released = false;     // went up this frame
    glm::vec2 position{0.0f};  // window pixels, origin top left
};

struct InputFrame {
    PointerFrame pointer;
    std::string text;  // UTF-8 typed this frame
    bool backspace = false;
    bool submit = false;
    bool quitRequested = false;  // the window's close button: quit at once
    bool escape = false;         // Escape (or a phone's back key) this frame
    bool focusLost = false;      // the window went to the background this frame
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Called once per frame, before anything else runs.
    virtual InputFrame Poll() = 0;
};

// Scripted pointer: set what the finger does and the next Poll reports it.
class ScriptedInput final : public InputSource {
  public:
    void Down(glm::vec2 position);
    void MoveTo(glm::vec2 position) { position_ = position; }
    void Up();
    // Down and up within one frame.
    void Tap(glm::vec2 position);
    void Type(std::string text) { text_ += text; }
    void RequestQuit() { quit_ = true; }
    // Escape, or the window losing focus, in the next frame.
    void PressEscape() { escape_ = true; }
    void LoseFocus() { focusLost_ = true; }
    InputFrame Poll() override;

  private:
    glm::vec2 position_{0.0f};
    bool down_ = false;
    bool wasDown_ = false;
    bool tapQueued_ = false;
    bool quit_ = false;
    bool escape_ = false;
    bool focusLost_ = false;
    std::string text_;
};

}  // namespace zr
