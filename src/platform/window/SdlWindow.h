#pragma once
// SdlWindow: the game's window with its OpenGL 3.3 core context (SDL2). Resizable and high-DPI
// aware: the drawable size (pixels) may be larger than the window size (screen coordinates).

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace zr {

struct WindowSettings {
    std::string title = "Zed Rally";
    int width = 720;  // screen coordinates
    int height = 1280;
    bool fullscreen = false;  // desktop-sized borderless
    bool vsync = false;
};

class SdlWindow {
  public:
    // Opens the window and makes its context current; null (logged) when it cannot.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Pixels of the framebuffer.
    glm::ivec2 DrawableSize() const;
    // Screen coordinates of the window (what SDL mouse events use).
    glm::ivec2 WindowSize() const;
    // Drawable pixels per window coordinate on each axis.
    glm::vec2 PixelScale() const;
    void SetVSync(bool enabled);
    void Swap();
    SDL_Window* Handle() const { return window_; }

  private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace zr
