#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace zr {

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;
    mutable std::mutex linesMutex;

    void sink_it_(const spdlog::details::log_msg& message) override {
        LogLevel level = LogLevel::Info;
        if (message.level == spdlog::level::warn) level = LogLevel::Warning;
        if (message.level >= spdlog::level::err) level = LogLevel::Error;
        std::lock_guard lock(linesMutex);
        lines.push_back({level, std::string(message.payload.begin(), message.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    spdlog::default_logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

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

void ConfigureLogging(const std::string& logFile, bool quiet) {
    std::vector<spdlog::sink_ptr> sinks;
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
    sinks.push_back(console);
    if (!logFile.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile));
        } catch (const spdlog::spdlog_ex& e) {
            console->log(spdlog::details::log_msg(
                "zr", spdlog::level::warn, std::string("log file unavailable: ") + e.what()));
        }
    }
    auto logger = std::make_shared<spdlog::logger>("zedrally", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    spdlog::set_default_logger(logger);
}

}  // namespace zr
