#pragma once
// Logging: information, warning and error lines through spdlog. The app sends them to the
// console and to zedrally.log in the data folder; tests capture them with LogCapture.

#include <spdlog/spdlog.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zr {

template <class... Args>
void LogInfo(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::info(format, std::forward<Args>(args)...);
}
template <class... Args>
void LogWarning(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::warn(format, std::forward<Args>(args)...);
}
template <class... Args>
void LogError(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::error(format, std::forward<Args>(args)...);
}

enum class LogLevel : std::int32_t { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// While alive, records every line logged (on any thread) in addition to the normal output.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line of that level contains `fragment`.
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear();

  private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

// Size at which the log file is rotated (see LogFiles.h).
inline constexpr std::uintmax_t kMaxLogFileBytes = 1u << 20;

// Console output plus, when `logFile` is not empty, that file (appended, rotated at
// `maxFileBytes`). Every line goes to the file with its own write as it is logged, so a kill,
// an abort or a crash right after a line never loses it, and no signal handler is needed.
void ConfigureLogging(const std::string& logFile, bool quiet,
                      std::uintmax_t maxFileBytes = kMaxLogFileBytes);

}  // namespace zr
