/*
 * Makes a folder under the system's temporary folder and writes the recorded save record and
 * settings into it; a part the recording lacks gets no file. path_ is set as soon as the folder
 * exists, so the destructor also removes one that Create could only partly fill.
 */
#include "platform/replay/ReplayScratchFolder.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace zr {

namespace {
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}
}  // namespace

ReplayScratchFolder::~ReplayScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReplayScratchFolder::Create(const ReplayStart& start) {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) return "no temporary folder to play in";
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        auto candidate = base / ("zedrally-replay-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(attempt));
        // create_directory gives false for a folder that is already there, so a taken name leads
        // to the next attempt, and no folder made by someone else is filled here or later deleted.
        if (std::filesystem::create_directory(candidate, ec)) path_ = candidate;
    }
    if (path_.empty()) return "cannot make a folder to play in under " + base.string();
    if (start.save && !WriteBytes(path_ / "save.data", *start.save))
        return "cannot write the recorded save record";
    if (start.settings && !WriteBytes(path_ / "settings.json", *start.settings))
        return "cannot write the recorded settings";
    return {};
}

}  // namespace zr
