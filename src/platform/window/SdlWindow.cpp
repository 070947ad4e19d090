/*
 * Opens an SDL window with an OpenGL context and reports its sizes. Open works in a fixed order:
 * video subsystem, context attributes, window, context, then the swap interval. The window and
 * context are stored in the SdlWindow as soon as they exist, so the destructor can tell from the
 * null members how far the setup came.
 */
#include "platform/window/SdlWindow.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "platform/log/Log.h"

namespace zr {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError("window: SDL cannot start its video: {}", SDL_GetError());
        return nullptr;
    }
    int width = settings.width, height = settings.height;
#ifdef __EMSCRIPTEN__
    // WebGL2, sized to the page's canvas (CSS pixels; the drawable follows the pixel ratio).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    double cssWidth = 0, cssHeight = 0;
    // The configured size stays in use when the canvas cannot be measured or is smaller than one
    // CSS pixel. Fractions are cut off, so 390.6 becomes 390.
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) ==
            EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1 && cssHeight >= 1) {
        width = static_cast<int>(cssWidth);
        height = static_cast<int>(cssHeight);
    }
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // SDL reads these attributes when it creates the window, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->window_) {
        LogError("window: cannot open a {}x{} OpenGL window: {}", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        LogError("window: no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    window->SetVSync(settings.vsync);
    const glm::ivec2 drawable = window->DrawableSize();
    LogInfo("window: {}x{} ({}x{} pixels){}", width, height, drawable.x, drawable.y,
            settings.fullscreen ? ", fullscreen" : "");
    return window;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// A 720 by 1280 window with a 1440 by 2560 drawable gives (2, 2). A window with no width or height
// gives (1, 1), which avoids a division by zero.
glm::vec2 SdlWindow::PixelScale() const {
    const glm::ivec2 window = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    if (window.x <= 0 || window.y <= 0) return {1.0f, 1.0f};
    return glm::vec2(drawable) / glm::vec2(window);
}

void SdlWindow::SetVSync(bool enabled) {
    // An interval of 1 makes swaps wait for the vertical retrace and 0 swaps at once. A failure is
    // logged only when sync was asked for; the window works on without it.
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) != 0 && enabled) {
        LogWarning("window: vertical sync unavailable: {}", SDL_GetError());
    }
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace zr
