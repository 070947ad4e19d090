// zedrally: command line, then the app loop.

#include <CLI/CLI.hpp>
#include <string>

#include "content/GameContent.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    zr::AppOptions options;
    CLI::App cli{"Zed Rally: steer through the zombie horde to the finish line."};
    cli.add_flag("--headless", options.headless, "Run without a window on the stepped clock");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", options.dt, "Seconds per frame of the stepped clock")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for the save file, analytics and logs "
                   "(default $XDG_DATA_HOME/zedrally or ~/.local/share/zedrally)");
    cli.add_option("--seed", options.seed, "Random seed (0: from the clock)");
    cli.add_flag("--quiet", options.quiet, "Only warnings and errors on the console");
    CLI11_PARSE(cli, argc, argv);

    zr::App app(options);
    return app.Run(zr::RegisterGameContent);
}
