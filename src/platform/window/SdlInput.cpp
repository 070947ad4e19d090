/*
 * Folds SDL events into one InputFrame, which EndFrame hands out. Press and release edges and
 * typed text collect in that frame, while the pointer's position and owner stay in the object and
 * carry over to later frames. The owner decides which device may move or release the pointer, so a
 * mouse and a finger cannot drive it together. Positions are converted as events arrive, so
 * SetPixelScale must be up to date before the queue is read.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

namespace zr {

void SdlInput::SetPixelScale(glm::vec2 scale, glm::vec2 drawableSize) {
    scale_ = scale;
    drawable_ = drawableSize;
}

void SdlInput::Press(glm::vec2 position, Owner owner) {
    position_ = position;
    owner_ = owner;
    frame_.pointer.pressed = true;
}

void SdlInput::Release(glm::vec2 position) {
    position_ = position;
    owner_ = Owner::None;
    frame_.pointer.released = true;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            frame_.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) frame_.quitRequested = true;
            // A pointer held while the window loses focus never sees its release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                frame_.focusLost = true;
                // The focus event carries no coordinates, so the release happens at the last known
                // position. With no owner, no released edge is reported.
                if (owner_ != Owner::None) Release(position_);
            }
            break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    frame_.escape = true;  // the game decides: pause, close a panel, ask to quit
                    break;
                case SDLK_BACKSPACE:
                    frame_.backspace = true;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    frame_.submit = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            // Appends, because several text events can arrive within one frame.
            frame_.text += event.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (owner_ == Owner::None) {
                // Mouse events use window coordinates: at a scale of 2, a click at (100, 50) is
                // stored as (200, 100).
                Press(glm::vec2(event.button.x, event.button.y) * scale_, Owner::Mouse);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (owner_ == Owner::Mouse) Release(glm::vec2(event.button.x, event.button.y) * scale_);
            break;
        case SDL_MOUSEMOTION:
            // With no owner the mouse still moves the position, so it can hover without a button
            // down.
            if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) break;
            position_ = glm::vec2(event.motion.x, event.motion.y) * scale_;
            break;
        case SDL_FINGERDOWN:
            if (owner_ == Owner::None) {
                finger_ = event.tfinger.fingerId;
                // Fingers report fractions of the window: (0.5, 0.25) on a 720 by 1280 drawable is
                // (360, 320).
                Press(glm::vec2(event.tfinger.x, event.tfinger.y) * drawable_, Owner::Finger);
            }
            break;
        case SDL_FINGERMOTION:
            if (owner_ == Owner::Finger && event.tfinger.fingerId == finger_) {
                position_ = glm::vec2(event.tfinger.x, event.tfinger.y) * drawable_;
            }
            break;
        case SDL_FINGERUP:
            if (owner_ == Owner::Finger && event.tfinger.fingerId == finger_) {
                Release(glm::vec2(event.tfinger.x, event.tfinger.y) * drawable_);
            }
            break;
        default:
            break;
    }
}

InputFrame SdlInput::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    return EndFrame();
}

InputFrame SdlInput::EndFrame() {
    InputFrame frame = std::move(frame_);
    // A fresh frame is needed here, or this frame's edges and text would be reported again.
    frame_ = InputFrame{};
    // Held comes from the owner, not from the edges: a tap that begins and ends between two calls
    // gives pressed and released both true with held false.
    frame.pointer.held = owner_ != Owner::None;
    frame.pointer.position = position_;
    return frame;
}

}  // namespace zr
