/*
 * Connects the window, SDL input, renderer and device services to the app's frame loop. Poll
 * brings sizes up to date before it reads input, Present shows the drawn frame and paces the next,
 * and Finish writes the screenshot that Present captured. The render and device systems belong to
 * the world, so this class only borrows them and shuts them down before its window goes.
 */
#include "platform/window/WindowedFrontend.h"

#include <SDL.h>

#include "platform/core/FrameProfile.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/ui/UISystem.h"
#include "platform/window/RenderSystem.h"
#include "platform/window/SdlDevice.h"

namespace zr {

std::unique_ptr<AppFrontend> MakeWindowedFrontend(World& world, const AppOptions& options) {
    return WindowedFrontend::Create(world, options);
}

std::unique_ptr<AppFrontend> WindowedFrontend::Create(World& world, const AppOptions& options) {
    WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    auto window = SdlWindow::Open(settings);
    if (!window) return nullptr;
    std::unique_ptr<WindowedFrontend> frontend(
        new WindowedFrontend(world, options, std::move(window)));
    // Needs the GL context, which Open has already made current. On failure the frontend's
    // destructor undoes the setup.
    if (!frontend->render_->Initialize()) return nullptr;
    return frontend;
}

WindowedFrontend::WindowedFrontend(World& world, const AppOptions& options,
                                   std::unique_ptr<SdlWindow> window)
    : world_(&world), options_(options), window_(std::move(window)) {
    render_ = &world.AddSystem<RenderSystem>(world);
    // Dialogs would block an unattended run, so they are shown only when neither a screenshot nor
    // a replay was asked for.
    device_ = &world.AddSystem<SdlDevice>(window_->Handle(),
                                          options.screenshot.empty() && options.replay.empty());
    SDL_StartTextInput();
    SyncSizes();
}

WindowedFrontend::~WindowedFrontend() {
    // The world lives on after the window: release what needs the context and SDL now.
    render_->Shutdown();
    // Members are destroyed after this body, so window_ and its context still exist here.
    device_->Detach();
    SDL_StopTextInput();
}

void WindowedFrontend::SyncSizes() {
    const glm::ivec2 drawable = window_->DrawableSize();
    input_.SetPixelScale(window_->PixelScale(), glm::vec2(drawable));
    render_->SetViewport(drawable);
    // Set on every call, since the main camera can change while the drawable size does not.
    if (Camera* camera = Camera::Main(*world_)) camera->pixelSize = glm::vec2(drawable);
    if (drawable != drawable_) {
        drawable_ = drawable;
        UISystem::Of(*world_).screen.SetSize(static_cast<float>(drawable.x),
                                             static_cast<float>(drawable.y));
    }
}

InputFrame WindowedFrontend::Poll() {
    SyncSizes();
    return input_.Poll();
}

void WindowedFrontend::Present(World& world) {
    const bool screenshotRun = !options_.screenshot.empty();
    // Captures once, at the first frame that reaches the requested count. It must happen before
    // Swap, after which the back buffer's contents are undefined.
    if (screenshotRun && world.FrameCount() >= options_.frames && shot_.empty()) {
        shotSize_ = drawable_;
        if (!GlRenderer::ReadPixels(shotSize_, shot_)) {
            LogError("screenshot: cannot read the frame back");
            // An empty shot_ lets the next Present try again and makes Finish report failure if
            // none succeeds.
            shot_.clear();
        }
    }
    window_->Swap();
    device_->ShowPendingAlerts();
    if (world.profile) world.profile->Mark(FramePhase::Present);
    // Dialogs have closed by now, so their time counts towards Present, not Pacing.
    if (!screenshotRun) device_->Pacer().Wait();
    if (world.profile) world.profile->Mark(FramePhase::Pacing);
}

DeviceServices* WindowedFrontend::Device() {
    return device_;
}

bool WindowedFrontend::Finish(World& /*world*/) {
    if (options_.screenshot.empty()) return true;
    if (shot_.empty()) {
        LogError("screenshot: frame {} was never drawn", options_.frames);
        return false;
    }
    if (!WritePng(options_.screenshot, shotSize_.x, shotSize_.y, shot_)) return false;
    LogInfo("screenshot: frame {} written to {}", options_.frames, options_.screenshot);
    return true;
}

}  // namespace zr
