/*
 * Picks and creates the folder for persistent data, and in the browser build asks the page to
 * store it.
 */
#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace zr {

std::optional<std::filesystem::path> ResolveDataFolder(const std::string& overridePath) {
    std::filesystem::path folder;
    if (!overridePath.empty()) {
        // The first source that applies is final: if its folder cannot be created, the later ones
        // are not tried. An empty variable counts as unset.
        folder = overridePath;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::filesystem::path(xdg) / "zedrally";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / "zedrally";
    } else {
        folder = std::filesystem::current_path() / "zedrally-data";
    }
    std::error_code ec;
    // The return value is also false for a folder that already exists, so ec and is_directory
    // decide instead.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        LogError("data folder {} cannot be created: {}", folder.string(), ec.message());
        return std::nullopt;
    }
    return folder;
}

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page's persist function (web/pre.js); absent when run outside our page.
    EM_ASM({
        if (Module.zrPersist) Module.zrPersist();
    });
#endif
}

}  // namespace zr
