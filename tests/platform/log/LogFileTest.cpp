// The log file: every line is on disk the moment it is logged, whatever ends the process, and
// the file stays bounded across runs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Copies the stream buffer in one go. A missing file gives an empty string, so a log that was
// never written shows up as a failed search and not as an exception.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the test process's own logger once a test has replaced it.
struct LoggerGuard {
    // Taken when the guard is constructed, so the guard has to be declared before the first
    // ConfigureLogging call.
    std::shared_ptr<spdlog::logger> saved = spdlog::default_logger();
    ~LoggerGuard() { spdlog::set_default_logger(saved); }
};

TEST(LogFile, LinesSurviveWhateverEndsTheProcess) {
    struct Case {
        const char* what;
        void (*end)();
    };
    const Case cases[] = {
        {"abort", [] { std::abort(); }},
        {"kill -9", [] { ::raise(SIGKILL); }},
        {"kill", [] { ::raise(SIGTERM); }},
        {"segfault", [] { ::raise(SIGSEGV); }},
        {"_exit without flushing", [] { ::_exit(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const auto file = folder.Path() / "zedrally.log";
        // Logging is configured in the child alone, so the parent keeps its own logger and needs
        // no LoggerGuard here.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ConfigureLogging(file.string(), true);
            LogInfo("an information line");
            LogWarning("a warning line");
            LogInfo("the last line");
            // None of the endings returns. The _exit after it keeps a child from ever running on
            // into the parent's checks.
            c.end();
            ::_exit(0);
        }
        int status = 0;
        // Waits until the child is gone, so the file is read in its final state. How the child
        // ended is not checked.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string text = ReadFile(file);
        EXPECT_NE(text.find("[info] an information line"), std::string::npos) << text;
        EXPECT_NE(text.find("[warning] a warning line"), std::string::npos) << text;
        EXPECT_NE(text.find("[info] the last line"), std::string::npos) << text;
    }
}

TEST(LogFile, StaysBoundedAndKeepsThePreviousRun) {
    LoggerGuard guard;
    test::TempFolder folder;
    const auto file = folder.Path() / "zedrally.log";
    const std::uintmax_t bound = 4096;
    // 200 lines overrun the 4096 bytes: "[info] ", "first run line ", the digits and a newline
    // alone come to 5090 bytes, so the file has to roll over at least once.
    ConfigureLogging(file.string(), true, bound);
    for (int i = 0; i < 200; ++i)
        LogInfo("first run line {}", i);
    spdlog::set_default_logger(guard.saved);
    ConfigureLogging(file.string(), true, bound);
    LogInfo("second run");
    spdlog::set_default_logger(guard.saved);

    EXPECT_LE(std::filesystem::file_size(file), bound);
    EXPECT_LE(std::filesystem::file_size(folder.Path() / "zedrally.log.1"), bound);
    const std::string last = ReadFile(file);
    EXPECT_NE(last.find("first run line 199"), std::string::npos) << "the run before is kept";
    EXPECT_NE(last.find("second run"), std::string::npos);
    EXPECT_NE(ReadFile(folder.Path() / "zedrally.log.1").find("first run line"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "zedrally.log.2"));
}

}  // namespace
}  // namespace zr
