/*
 * Starts programs without waiting for them and keeps each pid in running_ until waitpid has
 * collected the child.
 */
#include "platform/window/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

extern char** environ;

namespace zr {

ProcessLauncher::~ProcessLauncher() {
    // One last pass without blocking: children still running are left to run on.
    ReapFinished();
}

bool ProcessLauncher::Launch(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null.
    args.push_back(nullptr);
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    const int error = ENOSYS;  // a page starts no programs
#else
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
#endif
    if (error != 0) {
        LogWarning("cannot start {}: {}", argv.front(), std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

int ProcessLauncher::ReapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, so the pid stays; ECHILD means no such child is left
        // to wait for.
        return done == pid || (done < 0 && errno == ECHILD);
    });
    return static_cast<int>(running_.size());
}

}  // namespace zr
