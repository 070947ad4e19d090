#pragma once
// SaveFlusher: makes finished save writes survive a power loss (fsync of the file and of its
// folder) on a background thread, so that the main thread never waits for the disk. Requests
// that arrive while a flush runs are coalesced into one more flush.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace zr {

class SaveFlusher {
  public:
    SaveFlusher(std::filesystem::path file, std::filesystem::path folder);
    // Drains, then stops the thread.
    ~SaveFlusher();
    SaveFlusher(const SaveFlusher&) = delete;
    SaveFlusher& operator=(const SaveFlusher&) = delete;

    // Asks for a flush of the file as it is now; returns at once. Starts the thread on first use.
    void Request();
    // Blocks until every request made before the call is flushed (or has failed, logged).
    void Drain();

  private:
    void Run();
    // Returns an error text, empty on success.
    std::string FlushOnce() const;
    // Logs a flush error once, not on every flush while it lasts.
    void Report(const std::string& error);

    std::filesystem::path file_;
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::uint64_t requested_ = 0;
    std::uint64_t flushed_ = 0;
    bool stopping_ = false;
    bool inline_ = false;    // no thread could be started: flush on the caller instead
    std::string lastError_;  // touched by whoever flushes (the thread, or the caller)
    std::thread thread_;
};

}  // namespace zr
