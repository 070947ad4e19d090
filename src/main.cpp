// zedrally: command line, then the app loop.

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <string>

#include "content/AutoplayBot.h"
#include "content/AutoplayReport.h"
#include "content/GameContent.h"
#include "content/ReplayHooks.h"
#include "content/ShowcaseScene.h"
#include "content/StartLevel.h"
#include "platform/app/App.h"
#include "platform/window/RenderSystem.h"
#include "platform/window/WindowedFrontend.h"

namespace {
// "720x1280" into its two sizes; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x of either case. A second one, as in 720x1280x2, ends up in the height
    // part and is refused below.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const char* end = text.data() + text.size();
    int w = 0, h = 0;
    const auto first = std::from_chars(text.data(), text.data() + x, w);
    const auto second = std::from_chars(text.data() + x + 1, end, h);
    // from_chars stops at the first character that is no digit and still reports success, so each
    // pointer must also have reached the end of its part: 720ax1280 stops at the a and is refused.
    // An empty part fails by its error code, and a negative size parses but falls to the range
    // test.
    if (first.ec != std::errc() || first.ptr != text.data() + x || second.ec != std::errc() ||
        second.ptr != end || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        return false;
    }
    // Written only after both parts have passed, so a refused text leaves the caller's sizes as
    // they were.
    width = w;
    height = h;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    // The options bound to its fields are filled in by CLI11_PARSE below. A field whose option is
    // not given keeps its default from AppOptions.
    zr::AppOptions options;
    CLI::App cli{"Zed Rally: steer through the zombie horde to the finish line."};
    // The pointer is kept so that --screenshot can name this flag as one it excludes; autoplay,
    // level and replay are kept for the same kind of rule.
    auto* headless =
        cli.add_flag("--headless", options.headless, "Run without a window on the stepped clock");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", options.dt, "Seconds per frame of the stepped clock")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for the save file, analytics and logs "
                   "(default $XDG_DATA_HOME/zedrally or ~/.local/share/zedrally)");
    cli.add_option("--assets", options.assetsDir,
                   "Folder of the designer data (default $ZEDRALLY_ASSETS, else the built-in "
                   "assets); exit code 3 when its files had errors");
    cli.add_option("--seed", options.seed,
                   "Seed of the run's shared random source (0: from the clock): which attack "
                   "each zombie makes and which kill feedback shows. Level layouts, zombie kinds "
                   "and scenery follow each level template's own Seed, and the bot does not "
                   "draw on it, so neither changes");
    cli.add_flag("--quiet", options.quiet, "Only warnings and errors on the console");
    cli.add_option("--screenshot", options.screenshot,
                   "Write frame --frames (default 1) as a PNG, then exit (stepped clock)")
        ->excludes(headless);
    std::string window;
    // A CLI11 check returns an empty string to accept and an error text to refuse. The sizes
    // parsed here are thrown away; the text is parsed again into the options after the command
    // line has passed.
    cli.add_option("--window", window, "Window size WxH in screen coordinates (default 720x1280)")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            return ParseSize(text, w, h) ? "" : "expected WIDTHxHEIGHT, for example 720x1280";
        });
    cli.add_option("--audio-out", options.audioOut,
                   "Also write the game's sound to this WAV file (48 kHz stereo), headless too");
    cli.add_option("--open", options.openPanel,
                   "Open the settings panel, or pause a level, soon after start (screenshots)")
        ->check(CLI::IsMember({"settings", "pause"}));
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    cli.add_flag("--showcase", options.showcase, "Show the renderer's showcase scene");
    auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                  "Let a bot play: buys upgrades, steers, logs each level");
    cli.add_flag("--dev", options.developer,
                 "Development build: the DEV button opens the developer panel (level, money)");
    auto* level = cli.add_option("--level", options.level,
                                 "Start at this level (1: the first); writes the save")
                      ->check([](const std::string& text) -> std::string {
                          int level = 0;
                          // As in ParseSize, the whole text must be used up, so 3a is refused even
                          // though from_chars reads a 3. CheckStartLevel then has the last word,
                          // and the text it returns is the result of the check.
                          const auto [end, ec] =
                              std::from_chars(text.data(), text.data() + text.size(), level);
                          if (ec != std::errc() || end != text.data() + text.size())
                              return "expected a number";
                          return zr::CheckStartLevel(level);
                      });
    std::string report;
    cli.add_option("--report", report, "With --autoplay: one JSON line per attempt into FILE")
        ->needs(autoplay)
        ->check([](const std::string& path) -> std::string {
            // Opening for append tests that the file can be written without emptying an existing
            // one. It creates a missing file, even if the command line is then refused for another
            // reason.
            return std::ofstream(path, std::ios::app) ? "" : "cannot write " + path;
        });
    cli.add_flag("--profile", options.profile,
                 "Time the phases of every frame; print the table at exit");
    cli.add_option("--profile-out", options.profileOut,
                   "Also write the per-frame times and counters to this CSV file");
    // A replay brings its own input, so it cannot be combined with the bot or with a chosen start
    // level. Recording while replaying is refused by the next option.
    auto* replay =
        cli.add_option("--replay", options.replay,
                       "Play this replay file (headless or in the window) instead of live input")
            ->excludes(autoplay)
            ->excludes(level);
    cli.add_option("--record", options.record, "Write this run's replay to FILE at the end")
        ->excludes(replay);
    cli.add_option("--hash-log", options.hashLog,
                   "Write the state hash of every simulated second and of the end to FILE");
    // This macro returns from main on a bad command line and also after --help, so nothing below
    // runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // The result needs no test, because the option's check has already accepted the same text.
    if (!window.empty()) ParseSize(window, options.windowWidth, options.windowHeight);
    // The picture is taken at frame --frames, and 0 there means running until quit, so a
    // screenshot without a frame count uses frame 1.
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 1;

    zr::App app(options);
    // Two lambdas have different types, so each is wrapped in AppSetup to give the conditional one
    // common type. The showcase scene takes the place of the game content: the bot, its report,
    // the replay hooks and the start level belong to the second branch only. That branch captures
    // app and report by reference, and both live until Run returns.
    const zr::AppSetup setup = options.showcase
                                   ? zr::AppSetup([](zr::World& world, const zr::AppOptions& o) {
                                         zr::BuildShowcaseScene(world, o);
                                     })
                                   : zr::AppSetup([&](zr::World& world, const zr::AppOptions& o) {
                                         // Headless profiles still build the draw lists;
                                         // other headless runs draw nothing at all.
                                         if (app.GetProfile() && o.headless)
                                             world.AddSystem<zr::RenderSystem>(world, true);
                                         else if (o.headless)
                                             world.framesDrawn = false;
                                         zr::RegisterGameContent(world, o);
                                         // The bot acts through the app's scripted input, which
                                         // may be null. Without it neither the bot nor its report
                                         // is installed, even if --autoplay was given.
                                         if (o.autoplay && app.GetScriptedInput()) {
                                             zr::InstallAutoplayBot(world, *app.GetScriptedInput());
                                             if (!report.empty())
                                                 zr::InstallAutoplayReport(world, report);
                                         }
                                         zr::InstallReplayHooks(world);
                                         // Comes after the game content has been registered, and
                                         // only for a level above 0; otherwise the start level is
                                         // left alone.
                                         if (o.level > 0) zr::StartAtLevel(world, o.level);
                                     });
    // The setup is handed over here together with the function that makes the window frontend, and
    // what Run returns becomes the exit code of the process.
    return app.Run(setup, zr::MakeWindowedFrontend);
}
