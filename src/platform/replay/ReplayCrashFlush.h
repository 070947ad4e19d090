#pragma once
// ReplayCrashFlush: when the game dies of a fatal signal (a crash, or abort after a fatal
// error), the run's replay so far is written to a file next to the log so that it can be
// played again under a debugger. The handler only uses async-signal-safe calls: the path and
// the replay's start are prepared when armed, and the tape's chunks never move. After the
// write the handler that was there before runs (or the default one, which ends the process).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zr {

class ReplayTape;

// Arms (or re-arms) the flush of `tape` after `startBytes` (EncodeReplayStart) into `path`.
void ArmReplayCrashFlush(const std::filesystem::path& path, std::vector<std::uint8_t> startBytes,
                         const ReplayTape& tape);
// Puts the previous handlers back.
void DisarmReplayCrashFlush();
// The flush the handler runs: true when the file was written whole.
bool FlushReplayForCrash();

}  // namespace zr
