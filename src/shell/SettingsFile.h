#pragma once
// SettingsFile: the player's settings as JSON in "settings.json", written crash-safe like the
// save record (RecordFile). A file that is not JSON, not an object, or has a field of the wrong
// kind is kept aside as "settings.json.corrupt-<UTC time>" with a warning; the fields that read
// well are kept, the rest take their defaults. Unknown fields and values out of range only
// warn. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/PlayerSettings.h"

namespace zr {

class RecordFile;

class SettingsFile {
  public:
    struct LoadResult {
        PlayerSettings settings;
        bool found = false;            // a file was there
        bool broken = false;           // it could not be read whole; kept aside as keptAs
        std::filesystem::path keptAs;  // empty when it could not be moved
        std::vector<std::string> warnings;
    };

    explicit SettingsFile(std::filesystem::path path);
    ~SettingsFile();

    // Reads the file; every problem is logged as a warning, nothing is thrown.
    LoadResult Load();
    // Replaces the file; false (logged once per kind of failure) when it cannot be written.
    bool Write(const PlayerSettings& settings);
    void Drain();
    const std::filesystem::path& Path() const;

    // The file's text for `settings` (two-space indented JSON).
    static std::string Encode(const PlayerSettings& settings);

  private:
    std::unique_ptr<RecordFile> file_;
    std::string lastFailure_;
};

}  // namespace zr
