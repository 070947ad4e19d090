/*
 * Feeds hand-made SDL events to SdlInput and reads the result through EndFrame, so no window or
 * real device is needed. Handle gathers events during a frame; EndFrame returns them as one
 * InputFrame and clears what lasts a single frame, such as pressed, released, text and the key
 * flags. The held state carries over until a release or a loss of focus. Mouse and touch both
 * drive the same single pointer, whose position is in drawable pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/SdlInput.h"

namespace zr {
namespace {

// SDL_Event is a union, so the type decides which member is filled: motion events carry no single
// button, and the button argument is ignored for them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST(SdlInput, LeftMousePressHoldReleaseInDrawablePixels) {
    SdlInput input;
    // Mouse positions arrive in window units and are multiplied by the scale: (100, 200) becomes
    // (200, 400).
    input.SetPixelScale({2.0f, 2.0f}, {1440, 2560});  // a high-DPI window
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    InputFrame f = input.EndFrame();
    EXPECT_TRUE(f.pointer.pressed && f.pointer.held && !f.pointer.released);
    EXPECT_EQ(f.pointer.position, glm::vec2(200, 400));
    input.Handle(Mouse(SDL_MOUSEMOTION, 150, 250));
    f = input.EndFrame();
    // Pressed belongs to the frame of the press alone, while held lasts as long as the button is
    // down.
    EXPECT_TRUE(!f.pointer.pressed && f.pointer.held);
    EXPECT_EQ(f.pointer.position, glm::vec2(300, 500));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
    f = input.EndFrame();
    EXPECT_TRUE(f.pointer.held && !f.pointer.released) << "only the left button counts";
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 160, 260));
    f = input.EndFrame();
    EXPECT_TRUE(f.pointer.released && !f.pointer.held);
    EXPECT_EQ(f.pointer.position, glm::vec2(320, 520));
}

TEST(SdlInput, FirstFingerIsThePointerAndOthersAreIgnored) {
    SdlInput input;
    // The size turns finger fractions into pixels: (0.5, 0.25) of 720 by 1280 is (360, 320).
    input.SetPixelScale({1, 1}, {720, 1280});
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL also makes up mouse events from touches; they must not count twice.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 360, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // A second finger lands while the first is down; it must neither move the pointer nor, further
    // on, release it.
    input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    InputFrame f = input.EndFrame();
    EXPECT_TRUE(f.pointer.pressed && f.pointer.held);
    EXPECT_EQ(f.pointer.position, glm::vec2(360, 320));
    input.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    input.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5, 0, SDL_TOUCH_MOUSEID));
    // The one event of this batch that counts, moving the pointer to (0.25 × 720, 0.5 × 1280) =
    // (180, 640).
    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    f = input.EndFrame();
    EXPECT_TRUE(f.pointer.held && !f.pointer.released);
    EXPECT_EQ(f.pointer.position, glm::vec2(180, 640));
    input.Handle(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    f = input.EndFrame();
    EXPECT_TRUE(f.pointer.released && !f.pointer.held);
}

TEST(SdlInput, TapWithinOneFrameAndFocusLossRelease) {
    SdlInput input;
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    InputFrame f = input.EndFrame();
    // Both edges are reported even though the button is already up at the end of the frame; a
    // quick tap would otherwise go unnoticed.
    EXPECT_TRUE(f.pointer.pressed && f.pointer.released && !f.pointer.held);
    f = input.EndFrame();
    EXPECT_FALSE(f.pointer.pressed || f.pointer.released || f.pointer.held);

    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Ends the frame of the press, so that the button is simply held when focus goes. The release
    // must then come from the focus event, as no button-up follows.
    input.EndFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Handle(focus);
    f = input.EndFrame();
    EXPECT_TRUE(f.pointer.released && !f.pointer.held);
}

TEST(SdlInput, KeyboardTextEscapeFocusAndQuitting) {
    SdlInput input;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last two bytes are one UTF-8 character, é, which must come through whole. The bounded
    // copy keeps the text within SDL's fixed array.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "12\xC3\xA9");
    input.Handle(text);
    input.Handle(Key(SDLK_BACKSPACE));
    input.Handle(Key(SDLK_RETURN));
    InputFrame f = input.EndFrame();
    EXPECT_EQ(f.text, "12\xC3\xA9");
    EXPECT_TRUE(f.backspace && f.submit && !f.quitRequested);
    EXPECT_TRUE(input.EndFrame().text.empty());

    // Escape and focus loss are the game's to answer (pause, a question); closing quits.
    struct Case {
        // Picks the event to send: 0 is the Escape key, 1 the application's quit event, 2 the
        // window's close button and 3 the loss of focus.
        Uint32 kind;
        bool quit, escape, focusLost;
    };
    for (const Case c : {Case{0u, false, true, false}, Case{1u, true, false, false},
                         Case{2u, true, false, false}, Case{3u, false, false, true}}) {
        SDL_Event e{};
        if (c.kind == 0) e = Key(SDLK_ESCAPE);
        if (c.kind == 1) e.type = SDL_QUIT;
        if (c.kind >= 2) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = c.kind == 2 ? SDL_WINDOWEVENT_CLOSE : SDL_WINDOWEVENT_FOCUS_LOST;
        }
        input.Handle(e);
        const InputFrame frame = input.EndFrame();
        EXPECT_EQ(frame.quitRequested, c.quit) << c.kind;
        EXPECT_EQ(frame.escape, c.escape) << c.kind;
        EXPECT_EQ(frame.focusLost, c.focusLost) << c.kind;
        // A further frame without events must be clear, or one key press would be answered again
        // on each frame.
        const InputFrame next = input.EndFrame();
        EXPECT_FALSE(next.quitRequested || next.escape || next.focusLost) << c.kind;
    }
}

}  // namespace
}  // namespace zr
