#pragma once
// RecordFile: one small file that is always rewritten whole, crash-safe. Main thread only.
// The save record and the player's settings each sit in one.
//
// Writes go to "<name>.tmp" beside the file, which then atomically takes the file's place
// (the previous bytes stay under the temporary name and are rewritten by the next write), so
// a crash or kill at any moment leaves the old or the new bytes. When Write returns, the new
// bytes are in place; making them survive a power loss (fsync) happens on a background
// thread, drained by Drain() and by the destructor.
//
// A file its owner cannot decode is moved aside by KeepAside() as
// "<name>.corrupt-<UTC time>"; when that fails, later writes refuse to replace it. The previous
// bytes beside it can then be read (ReadPrevious) and put back in its place (RestorePrevious).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zr {

class SaveFlusher;

class RecordFile {
  public:
    struct ReadResult {
        std::vector<std::uint8_t> bytes;
        bool missing = false;  // no file yet
        std::string problem;   // why it could not be read (empty: read, or missing)
    };

    explicit RecordFile(std::filesystem::path path);
    // Drains pending flushes.
    ~RecordFile();
    RecordFile(RecordFile&&) noexcept;
    RecordFile& operator=(RecordFile&&) noexcept;

    // Reads the whole file (at most 1 MiB; a pipe or folder in its place is a problem, never
    // a hang).
    ReadResult Read();
    // The previous bytes the last swap left under the temporary name (missing when none).
    ReadResult ReadPrevious() const;
    // Puts the previous bytes back in the file's place, once the file is gone (missing, or
    // kept aside). Empty on success, else why not (nothing moved).
    std::string RestorePrevious();
    // Call after a read whose bytes decoded: the name now holds this object's file.
    void MarkOwned() { ownsFile_ = true; }
    // Moves an undecodable file aside; its new path, or empty with `renameError` set, after
    // which Write refuses to replace the file.
    std::filesystem::path KeepAside(std::string& renameError);
    // Replaces the file with `bytes`. Empty on success, else what failed (file untouched).
    std::string Write(const std::vector<std::uint8_t>& bytes);
    // Blocks until every finished Write is durable on disk.
    void Drain();

    const std::filesystem::path& Path() const { return path_; }

  private:
    static ReadResult ReadFrom(const std::filesystem::path& path);
    std::string DropTemp(int fd, const std::string& what, int error);

    std::filesystem::path path_;
    std::filesystem::path tempPath_;
    std::filesystem::path folder_;
    // Set when an unreadable file could not be moved aside: never write over it.
    bool protectExisting_ = false;
    // The name holds the file this object last read or wrote (or nothing), so trading places
    // with it is safe; unknown content is replaced by a plain rename, which fails on a folder.
    bool ownsFile_ = false;
    bool exchangeWorks_ = true;  // cleared on file systems without exchanging renames
    std::unique_ptr<SaveFlusher> flusher_;
};

}  // namespace zr
