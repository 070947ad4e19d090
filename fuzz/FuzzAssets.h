#pragma once
// What the asset fuzzers share: each input becomes one asset file in a private folder, read by
// the game's own loader, so that every input meets the same parsing and error handling as a
// designer's file. The log goes nowhere (errors are the expected outcome, not a finding).

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetLibrary.h"

namespace zr::fuzz {

class AssetFolder {
  public:
    AssetFolder() {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("fuzz"));
        root_ = std::filesystem::temp_directory_path() / ("zr-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Levels");
        std::filesystem::create_directories(root_ / "Fonts");
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;
    ~AssetFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Writes `name`.json with exactly these bytes.
    void Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        std::ofstream out(root_ / (name + ".json"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void Write(const std::string& name, const std::string& text) const {
        Write(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    AssetLibrary Library() const { return AssetLibrary(root_); }

  private:
    std::filesystem::path root_;
};

// The fuzzer stops on this: a loader broke one of its promises.
inline void Require(bool promise) {
    if (!promise) std::abort();
}

}  // namespace zr::fuzz
