#pragma once
// App: the command-line options and the frame loop around a World.
// Headless runs use the stepped clock and scripted input; windowed runs plug in a frontend
// (window, renderer, SDL input) that presents each frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/FrameProfile.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/replay/ReplayScratchFolder.h"
#include "platform/time/FrameClock.h"

namespace zr {

class DeviceServices;

struct AppOptions {
    bool headless = false;
    int frames = 0;           // 0: run until quit
    float dt = 1.0f / 60.0f;  // stepped clock's frame length (headless, screenshot)
    std::string dataDir;      // empty: the default persistent data folder
    std::string assetsDir;    // empty: $ZEDRALLY_ASSETS, else the built-in assets folder
    std::string screenshot;   // write the last frame here as PNG, then exit
    bool autoplay = false;
    bool showcase = false;
    int windowWidth = 720;
    int windowHeight = 1280;
    bool fullscreen = false;
    std::uint32_t seed = 0;  // 0: seeded from the clock
    bool quiet = false;
    bool developer = false;  // a development build: the developer panel is offered
    bool profile = false;    // time the frame's phases; print the table at exit
    std::string profileOut;  // also write one CSV row per frame here (implies profile)
    std::string audioOut;    // also write the game's sound here as a WAV file
    std::int32_t level = 0;  // start at this level (1: the first; 0: the saved one)
    std::string record;      // write the run's replay here at the end
    std::string replay;      // play this replay instead of live input
    std::string hashLog;     // write the state hash lines here
    std::string openPanel;   // "settings" or "pause": shown by itself soon after start
};

// What presents frames and gathers input: a window, or nothing in headless runs.
class AppFrontend {
  public:
    virtual ~AppFrontend() = default;
    virtual InputFrame Poll() = 0;
    // After the world's frame: draw, swap, pace.
    virtual void Present(World& /*world*/) {}
    // Called once after the last frame (screenshots).
    virtual bool Finish(World& /*world*/) { return true; }
    // The device services it installed, if any.
    virtual DeviceServices* Device() { return nullptr; }
};

// Hooks the game (or a showcase) into a fresh world before the first frame.
using AppSetup = std::function<void(World& world, const AppOptions& options)>;
// Makes a windowed frontend; null when it cannot (logged by the factory).
using FrontendFactory = std::function<std::unique_ptr<AppFrontend>(World&, const AppOptions&)>;

class App {
  public:
    static constexpr int kAssetErrorExit = 3;
    explicit App(AppOptions options);
    // Runs until `frames` are done or a quit is requested. Returns the process exit code:
    // 0, 1 when it could not start, kAssetErrorExit when the assets had errors (logged; the
    // game played on with defaults where it could).
    int Run(const AppSetup& setup, const FrontendFactory& windowed = {});
    World& GetWorld() { return world_; }
    // The scripted pointer a bot drives: headless runs, or --autoplay in a window; else null.
    ScriptedInput* GetScriptedInput() { return scripted_; }
    // The frame profile of a --profile run, else null.
    FrameProfile* GetProfile() { return profile_.get(); }

  private:
    AppOptions options_;
    ReplayScratchFolder replayFolder_;       // before the world: its files outlive the world's use
    std::unique_ptr<FrameProfile> profile_;  // before the world: systems read it to the end
    World world_;
    ScriptedInput* scripted_ = nullptr;
    ScriptedInput botInput_;
};

}  // namespace zr
