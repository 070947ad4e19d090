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
// "save.data.corrupt-<UTC time>" and kept. The game then goes on from the previous record the
// swap left beside it when that one reads (it is put back in the file's place), else from a
// new record; a missing file with a readable previous record beside it is recovered the same
// way. Values out of their valid range are clamped into it (SaveLimits), each named in a warning.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/SaveData.h"

namespace zr {

class RecordFile;
struct SaveDecodeResult;

class SaveFile {
  public:
    enum class Outcome {
        Disabled,   // reading and writing are switched off; the file was not looked at
        NoFile,     // first launch: no file yet (none is created until the first Write)
        Loaded,     // the file's record (warnings name fields that took their new values,
                    // and values clamped into range)
        Corrupt,    // the file could not be read; kept aside as keptAs (empty if that failed)
        Recovered,  // missing or unreadable (problem, keptAs as for Corrupt); the previous
                    // record beside it was read instead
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
    // The decoded record into `result`, clamped into the valid ranges; logs its warnings.
    static void Accept(SaveDecodeResult& decoded, const std::filesystem::path& from,
                       LoadResult& result);
    // Takes the previous record beside the file into `result`; false when there is none
    // readable.
    bool RecoverPrevious(LoadResult& result);

    std::unique_ptr<RecordFile> file_;  // the crash-safe bytes on disk
    bool enabled_;
    std::string lastFailure_;  // last failure logged, so a failing disk does not flood the log
    std::vector<std::uint8_t> buffer_;
};

}  // namespace zr
