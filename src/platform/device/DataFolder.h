#pragma once
// The persistent data folder: the save file, analytics and logs live here.

#include <filesystem>
#include <optional>
#include <string>

namespace zr {

// `overridePath` when given, else $XDG_DATA_HOME/zedrally, else ~/.local/share/zedrally.
// The folder is created when missing; nothing when it cannot be created (logged).
std::optional<std::filesystem::path> ResolveDataFolder(const std::string& overridePath);

}  // namespace zr
