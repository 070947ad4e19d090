#pragma once
// The persistent data folder: the save file, analytics and logs live here.

#include <filesystem>
#include <optional>
#include <string>

namespace zr {

// `overridePath` when given, else $XDG_DATA_HOME/zedrally, else ~/.local/share/zedrally.
// The folder is created when missing; nothing when it cannot be created (logged).
std::optional<std::filesystem::path> ResolveDataFolder(const std::string& overridePath);

// Makes the files just written in the data folder outlive the process where that takes a step
// of its own: in the browser the folder lives in memory, mirrored into IndexedDB by this call
// (the page starts the write and returns at once). Nothing to do on the desktop.
void PersistDataFolder();

}  // namespace zr
