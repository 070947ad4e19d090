#include "platform/app/App.h"

#include "platform/audio/AudioEngine.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/replay/ReplayDevice.h"
#include "platform/replay/ReplaySession.h"

#include <chrono>
#include <cstdio>
#include <functional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace zr {

namespace {
// Headless: input comes from the scripted source only.
class HeadlessFrontend final : public AppFrontend {
  public:
    ScriptedInput input;
    InputFrame Poll() override { return input.Poll(); }
};
#ifdef __EMSCRIPTEN__
void RunBrowserFrames(std::function<bool()> step) {
    static std::function<bool()> frame;
    frame = std::move(step);
    emscripten_set_main_loop(
        [] {
            if (frame()) return;
            emscripten_cancel_main_loop();
            LogInfo("Zed Rally stopped");
            spdlog::default_logger()->flush();
        },
        0, true);
}
#endif
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    if (options_.profile || !options_.profileOut.empty()) {
        profile_ = std::make_unique<FrameProfile>();
        world_.profile = profile_.get();
        World* world = &world_;
        profile_->AddCounter("live objects",
                             [world] { return static_cast<double>(world->LiveObjectCount()); });
        profile_->AddCounter("active bodies", [world] {
            const auto* physics = world->FindSystem<PhysicsWorld>();
            return physics ? static_cast<double>(physics->AwakeBodyCount()) : 0.0;
        });
    }
}

int App::Run(const AppSetup& setup, const FrontendFactory& windowed) {
    const auto folder = ResolveDataFolder(options_.dataDir);
    if (!folder) return 1;
    world_.dataFolder = *folder;
    ConfigureLogging((*folder / "zedrally.log").string(), options_.quiet);
    if (!options_.assetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.assetsDir, ec)) {
            LogError("assets folder {} does not exist", options_.assetsDir);
            return 1;
        }
        world_.assets = AssetLibrary(options_.assetsDir);
    }
    LogInfo("Zed Rally starting; data folder {}, assets {}", folder->string(),
            world_.assets.Root().string());

    std::optional<Replay> replay;
    if (!options_.replay.empty()) {
        ReplayDecode read = ReadReplayFile(options_.replay);
        if (!read.replay) {
            LogError("--replay: {} refused: {}", options_.replay, read.problem);
            return 1;
        }
        const ReplayStart& start = read.replay->start;
        if (const std::string problem = replayFolder_.Create(start); !problem.empty()) {
            LogError("--replay: {}", problem);
            return 1;
        }
        world_.dataFolder = replayFolder_.Path();
        options_.seed = start.seed;
        options_.level = start.level;
        options_.autoplay = false;
        options_.windowWidth = start.screenWidth;
        options_.windowHeight = start.screenHeight;
        replay = std::move(read.replay);
    }
    if (options_.seed == 0) {
        // Kept in the replay, so that a run seeded from the clock plays again too.
        options_.seed = static_cast<std::uint32_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count()) |
                        1u;
    }
    Random::Seed(options_.seed);

    // Before the frontend: the replay's device answers in front of the window's.
    auto& session = world_.AddSystem<ReplaySession>(
        world_, replay ? std::filesystem::path{} : *folder / "replays");
    auto& device = world_.AddSystem<ReplayDevice>(session);
    session.SetDevice(&device);
    session.SetSeed(options_.seed);
    session.SetStartLevel(options_.level);
    if (replay) session.Play(std::move(*replay));
    if (!options_.record.empty()) session.SetRecordFile(options_.record);
    if (!options_.hashLog.empty() && !session.OpenHashLog(options_.hashLog)) return 1;

    std::unique_ptr<AppFrontend> frontend;
    const bool wantsWindow = !options_.headless;
    if (wantsWindow && !windowed) {
        LogError("no window could be opened; run with --headless");
        return 1;
    }
    if (!wantsWindow) {
        auto headless = std::make_unique<HeadlessFrontend>();
        scripted_ = &headless->input;
        frontend = std::move(headless);
        device.SetReal(frontend->Device());
    } else if (options_.autoplay) {
        // A bot plays in the window: its pointer replaces the mouse; quitting still works.
        scripted_ = &botInput_;
    }

    // Stepped clock for headless and screenshot runs so that they repeat exactly.
    std::unique_ptr<FrameClock> clock;
    if (options_.headless || !options_.screenshot.empty()) {
        clock = std::make_unique<SteppedClock>(options_.dt);
    } else {
        clock = std::make_unique<RealClock>();
    }

    // Sound: the card in windowed play (not for screenshots), and the file when asked for.
    AudioEngine& audio = world_.AddSystem<AudioEngine>(
        world_, AudioEngineOptions{.openDevice = !options_.headless && options_.screenshot.empty(),
                                   .wavPath = options_.audioOut});
    // The sound card opens once the first frame is on screen, while the loading screen holds,
    // instead of before start-up.
    if (std::string error; !audio.Start(error, /*withDevice=*/false)) {
        LogError("{}", error);
        return 1;
    }

    const bool realClock = !clock->Steps();

    if (setup) setup(world_, options_);

    // The window opens after start-up: opening it (display, GL context, shaders) takes a tenth
    // of a second or more, which the loading screen's hold then covers. The real clock starts
    // with start-up, so the first frame counts that time.
    if (wantsWindow) {
        if (realClock) clock->NextFrameSeconds();
        frontend = windowed(world_, options_);
        if (!frontend) {
            LogError("no window could be opened; run with --headless");
            return 1;
        }
        device.SetReal(frontend->Device());
    }

    // The browser runs the frames after this call's stack is gone: the step holds no reference
    // into it (the frame count and the frontend and clock it points at live on the heap).
    const auto frameCount = std::make_unique<int>(0);
    int& frame = *frameCount;
    // One frame; false once the run is over.
    const auto step = [this, &session, &frame, realClock, frontend = frontend.get(),
                       clock = clock.get(), audio = &audio]() -> bool {
        if (world_.IsQuitRequested() || (options_.frames > 0 && frame >= options_.frames))
            return false;
        if (profile_) profile_->BeginFrame();
        InputFrame input = frontend->Poll();
        if (scripted_ == &botInput_) {
            const InputFrame bot = botInput_.Poll();
            input.pointer = bot.pointer;
        }
        if (profile_) profile_->Mark(FramePhase::Input);
        float dt = clock->NextFrameSeconds();
        if (!session.Frame(dt, input, realClock)) return false;
        world_.Step(dt, input);
        session.AfterStep();
        frontend->Present(world_);
        if (profile_) {
            profile_->Mark(FramePhase::Present);
            profile_->EndFrame();
        }
        if (frame == 0) audio->OpenDevice();
        ++frame;
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame, never blocking the page.
    // Does not return (the world and everything the step uses stay alive for the frames).
    RunBrowserFrames(step);
#endif
    while (step()) {
    }
    const bool sameEnd = session.Finish();
    const bool finished = frontend->Finish(world_) && audio.Finish() && sameEnd;
    LogInfo("Zed Rally stopped after {} frames", frame);
    bool profileWritten = true;
    if (profile_) {
        std::fputs(profile_->Summary().c_str(), stdout);
        std::fflush(stdout);
        if (!options_.profileOut.empty()) profileWritten = profile_->WriteCsv(options_.profileOut);
    }
    const int assetErrors = world_.assets.ErrorCount();
    if (assetErrors > 0) {
        LogError("{} error(s) in the assets under {} (see above)", assetErrors,
                 world_.assets.Root().string());
    }
    spdlog::default_logger()->flush();
    if (!finished || !profileWritten) return 1;
    return assetErrors > 0 ? kAssetErrorExit : 0;
}

}  // namespace zr
