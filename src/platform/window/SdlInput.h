#pragma once
// SdlInput: the input source of the window. The primary pointer is the left mouse button or
// the first finger on a touch screen (other fingers, and the mouse events SDL makes up from
// touches, are ignored). Positions are drawable pixels, origin top left. Text comes from SDL
// text input; Backspace, Return and Escape (quit) from the keyboard; closing the window quits.

#include <cstdint>

#include "platform/input/Input.h"

union SDL_Event;

namespace zr {

class SdlInput final : public InputSource {
  public:
    // Drawable pixels per window coordinate (high-DPI) and the drawable size (for fingers,
    // which SDL reports in 0..1).
    void SetPixelScale(glm::vec2 scale, glm::vec2 drawableSize);
    // Folds one event into the frame being gathered.
    void Handle(const SDL_Event& event);
    // Reads SDL's event queue, then hands over the gathered frame.
    InputFrame Poll() override;
    // Hands over the gathered frame and starts the next one.
    InputFrame EndFrame();

  private:
    enum class Owner { None, Mouse, Finger };
    void Press(glm::vec2 position, Owner owner);
    void Release(glm::vec2 position);

    InputFrame frame_;
    glm::vec2 position_{0.0f};
    glm::vec2 scale_{1.0f};
    glm::vec2 drawable_{720.0f, 1280.0f};
    Owner owner_ = Owner::None;
    std::int64_t finger_ = 0;
};

}  // namespace zr
