#pragma once
// ReplayScratchFolder: the data folder a replay plays in, so that playing never touches the
// player's own save. Made fresh in the system's temporary folder with the recorded save record
// and settings in it; removed with everything in it when this object goes.

#include <filesystem>
#include <string>

#include "platform/replay/ReplayFile.h"

namespace zr {

class ReplayScratchFolder {
  public:
    ReplayScratchFolder() = default;
    ~ReplayScratchFolder();
    ReplayScratchFolder(const ReplayScratchFolder&) = delete;
    ReplayScratchFolder& operator=(const ReplayScratchFolder&) = delete;

    // Empty on success, else what failed.
    std::string Create(const ReplayStart& start);
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace zr
