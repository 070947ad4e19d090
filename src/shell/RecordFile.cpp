#include "shell/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "shell/SaveFlusher.h"

namespace zr {
namespace {

// Far above any real record; stops a stray huge file from being read into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

std::string WithError(const std::string& what, int error) {
    return error != 0 ? what + ": " + ErrorText(error) : what;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Opens the temporary file for rewriting, reusing it when it is a plain file of its own; a
// link, or a file known under other names too (a backup's hard link, say), is replaced.
int OpenTemp(const std::filesystem::path& temp) {
    // No following links, and no waiting on a pipe put in its place.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd < 0 && errno != ELOOP) return fd;
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) return fd;
        ::close(fd);
    }
    ::unlink(temp.c_str());
    return ::open(temp.c_str(), kFlags | O_EXCL, 0644);
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path path)
    : path_(std::move(path)), tempPath_(path_.string() + ".tmp") {
    folder_ = path_.parent_path();
    if (folder_.empty()) folder_ = ".";
    flusher_ = std::make_unique<SaveFlusher>(path_, folder_);
}

RecordFile::~RecordFile() = default;
RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;

RecordFile::ReadResult RecordFile::Read() {
    ReadResult result = ReadFrom(path_);
    if (result.missing) ownsFile_ = true;
    return result;
}

RecordFile::ReadResult RecordFile::ReadPrevious() const {
    // Only a plain file of its own: a link there could lead anywhere.
    struct stat info {};
    if (::lstat(tempPath_.c_str(), &info) != 0) {
        ReadResult result;
        result.missing = errno == ENOENT;
        if (!result.missing) result.problem = "cannot inspect it: " + ErrorText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        ReadResult result;
        result.problem = "not a regular file";
        return result;
    }
    return ReadFrom(tempPath_);
}

std::string RecordFile::RestorePrevious() {
    if (protectExisting_) return "an unreadable file is in the way";
    if (::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        // File systems without no-replace renames: the file is known to be gone.
        if (error != EINVAL && error != ENOSYS) return ErrorText(error);
        if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return ErrorText(errno);
    }
    SyncFolder(folder_);
    ownsFile_ = true;
    return {};
}

RecordFile::ReadResult RecordFile::ReadFrom(const std::filesystem::path& path) {
    ReadResult result;
    // Non-blocking so that a pipe in the file's place cannot hang start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        if (!result.missing) result.problem = "cannot open it: " + ErrorText(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.problem = "cannot inspect it: " + ErrorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.problem = "not a regular file";
    } else {
        std::uint8_t chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.problem = "cannot read it: " + ErrorText(errno);
                break;
            }
            if (n == 0) break;
            result.bytes.insert(result.bytes.end(), chunk, chunk + n);
            if (result.bytes.size() > kMaxFileBytes) {
                result.problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

std::filesystem::path RecordFile::KeepAside(std::string& renameError) {
    const std::string base = path_.string() + ".corrupt-" + UtcStamp();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        int result = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without no-replace renames: check, then rename.
            std::error_code ec;
            if (std::filesystem::exists(name, ec)) continue;
            result = ::rename(path_.c_str(), name.c_str());
        }
        if (result == 0) {
            SyncFolder(folder_);
            return name;
        }
        if (errno != EEXIST) {
            renameError = ErrorText(errno);
            protectExisting_ = true;
            return {};
        }
    }
    renameError = "too many kept files with the same time";
    protectExisting_ = true;
    return {};
}

std::string RecordFile::Write(const std::vector<std::uint8_t>& bytes) {
    if (protectExisting_) return "an unreadable file is in the way";

    const int fd = OpenTemp(tempPath_);
    if (fd < 0) {
        const int error = errno;
        return WithError("cannot create " + tempPath_.string(), error);
    }
    // Rewritten in place over older bytes, then swapped in: no blocks to allocate and no
    // replace-on-rename flush by the file system, which cost the main thread 0.2-4 ms.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                   static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            return DropTemp(fd, "cannot write " + tempPath_.string(), error);
        }
        written += static_cast<std::size_t>(n);
    }
    struct stat info {};
    const bool sized =
        ::fstat(fd, &info) == 0 && (info.st_size == static_cast<off_t>(written) ||
                                    ::ftruncate(fd, static_cast<off_t>(written)) == 0);
    if (!sized) {
        const int error = errno;
        return DropTemp(fd, "cannot write " + tempPath_.string(), error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        return DropTemp(-1, "cannot write " + tempPath_.string(), error);
    }

    // Trading places leaves the previous bytes under the temporary name, ready for reuse.
    // Only done over a file this object knows to be its own, never over a stranger's folder.
    int result = -1;
    if (ownsFile_ && exchangeWorks_) {
        result = ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) exchangeWorks_ = false;
    }
    if (result != 0) result = ::rename(tempPath_.c_str(), path_.c_str());
    if (result != 0) {
        const int error = errno;
        ownsFile_ = false;
        return DropTemp(-1, "cannot replace the file", error);
    }
    ownsFile_ = true;
    flusher_->Request();
    return {};
}

void RecordFile::Drain() {
    if (flusher_) flusher_->Drain();
}

std::string RecordFile::DropTemp(int fd, const std::string& what, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(tempPath_.c_str());
    return WithError(what, error);
}

}  // namespace zr
