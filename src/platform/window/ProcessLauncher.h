#pragma once
// ProcessLauncher: starts helper programs (xdg-open) straight through posix_spawnp, without a
// shell, so nothing in the arguments is ever interpreted. Finished children are reaped by
// ReapFinished (called every frame) so none is left a zombie.

#include <sys/types.h>
#include <string>
#include <vector>

namespace zr {

class ProcessLauncher {
  public:
    ~ProcessLauncher();
    // Starts argv[0] (looked up on PATH) with those arguments; false (logged) when it cannot.
    bool Launch(const std::vector<std::string>& argv);
    // Collects children that have exited; returns how many are still running.
    int ReapFinished();

  private:
    std::vector<pid_t> running_;
};

}  // namespace zr
