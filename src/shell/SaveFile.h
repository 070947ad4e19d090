#pragma once
// SaveFile: the save record's file, "save.data" in the data folder. Main thread only.
//
// Writes are crash-safe (RecordFile): the record goes to "save.data.tmp" beside it, which then
// atomically takes the file's place (the previous record stays under the temporary name and is
// rewritten by the next save), so a crash or kill at any moment leaves the old or the new record.
// When Write returns, the new record is in place; making it survive a power loss (fsync) happens on
// a background thread, drained by Drain() and by the destructor.
//
// Reads never lose data: a file that cannot be decoded is renamed to
// "save.data.corrupt-<UTC time>" and kept, and the game starts from a new record.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/SaveData.h"

namespace zr {

class RecordFile;

class SaveFile {
  public:
    enum class Outcome {
        Disabled,  // reading and writing are switched off; the file was not looked at
        NoFile,    // first launch: no file yet (none is created until the first Write)
        Loaded,    // the file's record (warnings name fields that took their new values)
        Corrupt,   // the file could not be read; kept aside as keptAs (empty if that failed)
    };
    struct LoadResult {
        SaveData record;  // the loaded record, or a new one
        Outcome outcome = Outcome::NoFile;
        std::string problem;                // why the file could not be read
        std::filesystem::path keptAs;       // where the unreadable file was moved
        std::vector<std::string> warnings;  // field-level notes of a loaded record
    };

    // `enabled` false: Load gives a new record and Write does nothing (the settings'
    // loadSaveData switch).
    explicit SaveFile(std::filesystem::path path, bool enabled = true);
    // Drains pending flushes.
    ~SaveFile();
    SaveFile(SaveFile&&) noexcept;
    SaveFile& operator=(SaveFile&&) noexcept;

    // Reads the record; problems are logged ("SA: ..." lines) and never thrown.
    LoadResult Load();
    // Replaces the file with `record`. False (logged, file untouched) when it cannot be
    // written; true also when disabled.
    bool Write(const SaveData& record);
    // Blocks until every finished Write is durable on disk.
    void Drain();

    const std::filesystem::path& Path() const;
    bool Enabled() const { return enabled_; }

  private:
    std::unique_ptr<RecordFile> file_;  // the crash-safe bytes on disk
    bool enabled_;
    std::string lastFailure_;  // last failure logged, so a failing disk does not flood the log
    std::vector<std::uint8_t> buffer_;
};

}  // namespace zr
