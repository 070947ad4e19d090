#pragma once
// ReplayFile: a recorded run, and its file. What it holds is enough to start the run again
// exactly (build version, seed, start level, screen size, the save record and settings as
// they were) plus each frame's input and length, the state hash of every simulated second and
// of the end, and the car's path through the last level played (for its ghost).
//
// Layout (integers little-endian):
//     offset 0   "ZRRP"
//     offset 4   u16 format version
//     offset 6   u16 reserved (0)
//     offset 8   u32 CRC-32 (zlib) of everything after it
//     offset 12  the start (build version, seed, level, screen, save, settings), then the
//                payload (frames, hashes, ghost path, device answers; zlib-compressed unless
//                flushed after a crash), then the end (final hash, last level and its result).
// Decode refuses anything it cannot read whole with a message saying what is wrong; it never
// reads past the bytes it is given.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zr {

// Changes whenever gameplay changes on purpose enough that old replays no longer hold.
inline constexpr const char* kBuildVersion = "zedrally 1.0";
inline constexpr std::uint16_t kReplayFormatVersion = 3;

// One pose of the car on a level's ghost path, sampled every kGhostInterval seconds.
struct GhostPose {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float yaw = 0.0f;  // radians about +Y
    bool operator==(const GhostPose&) const = default;
};
inline constexpr float kGhostInterval = 0.1f;

// What the device answered the game, at the frame it did (ReplayDevice).
enum class DeviceEventKind : std::uint8_t {
    Reachable = 1,    // IsInternetReachable changed to `value`
    AskPlayer = 2,    // CanAskPlayer changed to `value`
    AlertShown = 3,   // the oldest waiting dialog went to the game's own prompt
    AlertAnswer = 4,  // the oldest open dialog was closed with AlertChoice `value`
};
struct DeviceEvent {
    std::uint32_t frame = 0;
    DeviceEventKind kind = DeviceEventKind::Reachable;
    std::uint8_t value = 0;
    bool operator==(const DeviceEvent&) const = default;
};

struct ReplayStart {
    std::string buildVersion = kBuildVersion;
    std::uint32_t seed = 0;
    std::int32_t level = 0;  // --level of the run (0: the saved one)
    std::uint16_t screenWidth = 720;
    std::uint16_t screenHeight = 1280;
    std::optional<std::vector<std::uint8_t>> save;      // save.data's bytes; none: no file
    std::optional<std::vector<std::uint8_t>> settings;  // settings.json's bytes
    bool operator==(const ReplayStart&) const = default;
};

struct ReplayEnd {
    bool complete = false;  // false: flushed after a crash (no final hash)
    std::uint64_t finalHash = 0;
    std::int32_t level = 0;  // the last level played (1: the first), 0: none
    bool won = false;
    float levelSeconds = 0.0f;
    std::uint32_t levelStartFrame = 0;
    bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
    ReplayStart start;
    std::uint32_t frameCount = 0;
    std::vector<std::uint8_t> frames;         // ReplayFrames' encoding
    std::vector<std::uint64_t> secondHashes;  // state hash after each simulated second
    std::vector<GhostPose> ghost;             // the last level's path
    std::vector<DeviceEvent> deviceEvents;    // in the order they happened
    ReplayEnd end;
    bool operator==(const Replay&) const = default;
};

// The file's bytes. `compress` false: the payload is stored as is (crash flushes).
std::vector<std::uint8_t> EncodeReplay(const Replay& replay, bool compress = true);
// The start section's bytes as EncodeReplay writes them (the crash flush writes it as is).
std::vector<std::uint8_t> EncodeReplayStart(const ReplayStart& start);

struct ReplayDecode {
    std::optional<Replay> replay;
    std::string problem;  // why not, when there is no replay
};
// Refuses a damaged file, another format, and (unless `anyBuild`) another build version.
ReplayDecode DecodeReplay(const std::vector<std::uint8_t>& bytes, bool anyBuild = false);

// Reads and decodes a file (at most kMaxReplayFileBytes).
ReplayDecode ReadReplayFile(const std::filesystem::path& path, bool anyBuild = false);
// Writes beside the file, then renames it into place. Empty on success, else what failed.
std::string WriteReplayFile(const std::filesystem::path& path, const Replay& replay);

inline constexpr std::size_t kMaxReplayFileBytes = 64u << 20;

}  // namespace zr
