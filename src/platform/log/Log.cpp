/*
 * Sets up the default spdlog logger with a console sink and an optional size-limited file, and
 * lets code capture logged lines in memory. ConfigureLogging builds the sinks and installs the
 * logger, which then passes each message to the sinks whose level admits it. LogCapture hooks its
 * sink into whichever logger is the default when it is constructed, so it must be made after
 * ConfigureLogging to see the new logger's lines.
 */
#include "platform/log/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/log/LogFiles.h"

namespace zr {

namespace {

// The log file. spdlog's file sinks buffer in stdio, which a kill or a crash throws away; this
// one hands every line to the kernel at once (one write per line, cheap at the game's few
// lines per second), so there is never anything left to flush.
class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    LogFileSink(std::filesystem::path file, std::uintmax_t maxBytes)
        : file_(std::move(file)), maxBytes_(maxBytes) {
        // Comes before Open, which takes its descriptor and starting size from the file found at
        // the path afterwards.
        RotateWhenLarger(file_, maxBytes_);
        Open();
    }
    ~LogFileSink() override {
        if (fd_ >= 0) ::close(fd_);
    }
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;

  protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        // With a limit of 100, 90 bytes written and a line of 20, 110 exceeds 100 and the file is
        // rotated first. The written_ > 0 test lets a line longer than the whole limit go into an
        // empty file.
        if (written_ + line.size() > maxBytes_ && written_ > 0) {
            ::close(fd_);
            RotateWhenLarger(file_, 0);
            Open();
        }
        const char* data = line.data();
        std::size_t left = line.size();
        while (left > 0) {
            // A write may take only part of the line; the loop carries on from where it stopped.
            const ssize_t n = ::write(fd_, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // a full disk costs the line, never the game
            data += n;
            left -= static_cast<std::size_t>(n);
            written_ += static_cast<std::uintmax_t>(n);
        }
    }
    void flush_() override {}

  private:
    void Open() {
        // O_APPEND puts each write at the file's current end, and O_CLOEXEC keeps the descriptor
        // out of programs the game starts.
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            throw spdlog::spdlog_ex("cannot open " + file_.string() + ": " + std::strerror(errno));
        }
        std::error_code ec;
        // Lines left from an earlier run count towards the limit.
        written_ = std::filesystem::file_size(file_, ec);
        if (ec) written_ = 0;
    }

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    int fd_ = -1;
    std::uintmax_t written_ = 0;
};

}  // namespace

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;
    // Lines() and Clear() run outside the base sink's own lock, so the list needs a mutex of its
    // own.
    mutable std::mutex linesMutex;

    void sink_it_(const spdlog::details::log_msg& message) override {
        LogLevel level = LogLevel::Info;
        if (message.level == spdlog::level::warn) level = LogLevel::Warning;
        // Critical ranks above err and so becomes Error; levels below warn stay Info.
        if (message.level >= spdlog::level::err) level = LogLevel::Error;
        std::lock_guard lock(linesMutex);
        // The payload is a view that may not outlive the call, so its text is copied; it is the
        // bare message, without the pattern's time and level.
        lines.push_back({level, std::string(message.payload.begin(), message.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    spdlog::default_logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    // Matches by pointer, so other captures stay attached; if the default logger was replaced
    // meanwhile, nothing matches and nothing is removed.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

// Returns a copy, so Contains and Count search it without holding up logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(sink_->linesMutex);
    return sink_->lines;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (const LogLine& line : Lines()) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    const auto lines = Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [level](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(sink_->linesMutex);
    sink_->lines.clear();
}

void ConfigureLogging(const std::string& logFile, bool quiet, std::uintmax_t maxFileBytes) {
    std::vector<spdlog::sink_ptr> sinks;
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
    sinks.push_back(console);
    if (!logFile.empty()) {
        try {
            sinks.push_back(std::make_shared<LogFileSink>(logFile, maxFileBytes));
        } catch (const spdlog::spdlog_ex& e) {
            // Sent straight to the console sink, as the logger does not exist yet. Logging goes on
            // without the file.
            console->log(spdlog::details::log_msg(
                "zr", spdlog::level::warn, std::string("log file unavailable: ") + e.what()));
        }
    }
    auto logger = std::make_shared<spdlog::logger>("zedrally", sinks.begin(), sinks.end());
    // Set once the sinks are in place, because the logger hands the pattern to the sinks it holds
    // at that moment.
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    spdlog::set_default_logger(logger);
}

}  // namespace zr
