/*
 * Moves fsync work off the caller by counting: Request raises requested_, Run syncs and then
 * raises flushed_, and Drain waits until flushed_ reaches the count it saw on entry. Both counters
 * are guarded by mutex_, which the worker releases while it syncs. If no thread can be started,
 * Request flushes before it returns.
 */
#include "shell/SaveFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"

namespace zr {
namespace {

std::string SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return {};  // gone meanwhile: nothing left to keep
    if (fd < 0) return "open " + path.string() + ": " + std::generic_category().message(errno);
    std::string error;
    if (::fsync(fd) != 0)
        error = "fsync " + path.string() + ": " + std::generic_category().message(errno);
    ::close(fd);
    return error;
}

}  // namespace

SaveFlusher::SaveFlusher(std::filesystem::path file, std::filesystem::path folder)
    : file_(std::move(file)), folder_(std::move(folder)) {}

// Run looks for pending requests before it obeys stopping_, so the join also waits for the last
// flush.
SaveFlusher::~SaveFlusher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SaveFlusher::Request() {
    {
        std::lock_guard lock(mutex_);
        ++requested_;
        if (!thread_.joinable() && !inline_) {
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error& e) {
                LogWarning("SA: no thread for save flushes ({}); flushing on the caller", e.what());
                inline_ = true;
            }
        }
    }
    if (!inline_) {
        wake_.notify_one();
        return;
    }
    Report(FlushOnce());
    std::lock_guard lock(mutex_);
    flushed_ = requested_;
}

void SaveFlusher::Drain() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = requested_;
    done_.wait(lock, [&] { return flushed_ >= target; });
}

void SaveFlusher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return requested_ > flushed_ || stopping_; });
        if (requested_ == flushed_) return;  // stopping with nothing left to do
        // Taken before unlocking, because this sync may miss a write requested while it runs. If
        // requested_ goes from 3 to 5 meanwhile, flushed_ becomes 3 and one more pass covers 4 and
        // 5.
        const std::uint64_t target = requested_;
        lock.unlock();
        Report(FlushOnce());
        lock.lock();
        flushed_ = target;
        done_.notify_all();
    }
}

// Success stores an empty text, so the same error is logged again if it returns later.
void SaveFlusher::Report(const std::string& error) {
    if (error == lastError_) return;
    if (!error.empty())
        LogError("SA: save file {} may not survive a power loss: {}", file_.string(), error);
    lastError_ = error;
}

std::string SaveFlusher::FlushOnce() const {
    // Syncing the inode now behind the name covers every write renamed there so far.
    std::string error = SyncPath(file_, O_RDONLY);
    // The rename is an entry in the folder, so it needs the folder's own sync to last.
    const std::string folderError = SyncPath(folder_, O_RDONLY | O_DIRECTORY);
    if (error.empty()) error = folderError;
    PersistDataFolder();
    return error;
}

}  // namespace zr
