#pragma once
// WindowedFrontend: the app's window. Opens the SDL window and GL context, adds the renderer
// and the SDL device services to the world, feeds SDL input to each frame, presents, paces to
// the target frame rate (not in screenshot runs, which go as fast as they can) and, with
// --screenshot, writes the last frame as a PNG. GPU objects go before the context does.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/App.h"
#include "platform/window/SdlInput.h"
#include "platform/window/SdlWindow.h"

namespace zr {

class RenderSystem;
class SdlDevice;

class WindowedFrontend final : public AppFrontend {
  public:
    // The FrontendFactory for App::Run: null (logged) when no window can be opened.
    static std::unique_ptr<AppFrontend> Create(World& world, const AppOptions& options);
    ~WindowedFrontend() override;

    InputFrame Poll() override;
    void Present(World& world) override;
    bool Finish(World& world) override;
    DeviceServices* Device() override;

  private:
    WindowedFrontend(World& world, const AppOptions& options, std::unique_ptr<SdlWindow> window);
    void SyncSizes();

    World* world_;
    AppOptions options_;
    std::unique_ptr<SdlWindow> window_;
    SdlInput input_;
    RenderSystem* render_ = nullptr;  // owned by the world, which outlives this frontend
    SdlDevice* device_ = nullptr;     // likewise
    glm::ivec2 drawable_{0};
    std::vector<std::uint8_t> shot_;
    glm::ivec2 shotSize_{0};
};

// Same as WindowedFrontend::Create, in the shape App::Run takes.
std::unique_ptr<AppFrontend> MakeWindowedFrontend(World& world, const AppOptions& options);

}  // namespace zr
