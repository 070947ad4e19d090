/*
 * Records a run's input or plays one back through the same calls, and compares the state hashes of
 * the two. Frame rounds or replaces the input before the world's step, AfterStep samples the state
 * after it, and Finish gives the verdict or writes the recording. Whether playing_ is set selects
 * the mode, so Play has to come before the first Frame, whose call to Start fixes the start record
 * and the canvas mapping. frame_ counts the frames handed out in both modes and stamps device
 * events and level starts.
 */
#include "platform/replay/ReplaySession.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/core/World.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/replay/ReplayCrashFlush.h"
#include "platform/replay/ReplayDevice.h"
#include "platform/ui/UISystem.h"

namespace zr {

namespace {
// Gives nothing for a file that is missing, unreadable or larger than 4 MiB; Start then leaves
// that part out of the start record instead of failing.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > (4u << 20)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

std::string LevelFile(std::int32_t level, const char* kind) {
    return "level-" + std::to_string(level) + "-" + kind + ".zrr";
}
}  // namespace

ReplaySession::ReplaySession(World& world, std::filesystem::path replaysFolder)
    : world_(world), replaysFolder_(std::move(replaysFolder)) {}

ReplaySession::~ReplaySession() {
    // The crash flush was armed with tape_, so it is disarmed here, before the members are
    // destroyed.
    DisarmReplayCrashFlush();
}

void ReplaySession::Play(Replay replay) {
    playing_ = std::move(replay);
    // The decoder keeps a reference to the frame bytes, so the replay has to be in its final place
    // in playing_ first. Assigning playing_ again would need a new decoder.
    decoder_.emplace(playing_->frames);
    start_ = playing_->start;
    Screen& screen = UISystem::Of(world_).screen;
    screen.SetSize(start_.screenWidth, start_.screenHeight);
}

bool ReplaySession::OpenHashLog(const std::filesystem::path& path) {
    hashLog_.open(path, std::ios::out | std::ios::trunc);
    if (!hashLog_) {
        LogError("--hash-log: cannot write {}", path.string());
        return false;
    }
    return true;
}

void ReplaySession::Start() {
    started_ = true;
    const Screen& screen = UISystem::Of(world_).screen;
    if (playing_) {
        // The recorded size is used, not the current screen's, so that the pointer comes back at
        // the pixels the recorded run was given.
        mapping_.emplace(glm::vec2(start_.screenWidth, start_.screenHeight));
        LogInfo("replay: playing {} frames recorded at {}x{}", playing_->frameCount,
                start_.screenWidth, start_.screenHeight);
        return;
    }
    start_.seed = seed_;
    start_.level = startLevel_;
    // Clamped before the cast because a value outside 16 bits could not be converted: a width of 0
    // is kept as 1. Fractions are dropped, and the mapping below is built from the stored whole
    // numbers, so that playing builds the same one.
    start_.screenWidth = static_cast<std::uint16_t>(std::clamp(screen.width, 1.0f, 65535.0f));
    start_.screenHeight = static_cast<std::uint16_t>(std::clamp(screen.height, 1.0f, 65535.0f));
    start_.save = ReadWhole(world_.dataFolder / "save.data");
    start_.settings = ReadWhole(world_.dataFolder / "settings.json");
    mapping_.emplace(glm::vec2(start_.screenWidth, start_.screenHeight));
    if (!replaysFolder_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(replaysFolder_, ec);
        ArmReplayCrashFlush(replaysFolder_.parent_path() / "crash-replay.zrr",
                            EncodeReplayStart(start_), tape_);
    }
}

bool ReplaySession::Frame(float& dt, InputFrame& input, bool realClock) {
    if (!started_) Start();
    if (playing_) {
        ReplayInput recorded;
        if (!decoder_->Next(recorded)) {
            if (decoder_->Damaged())
                LogError("replay: the frames are damaged after frame {}", frame_);
            return false;
        }
        const Screen& screen = UISystem::Of(world_).screen;
        if (!sizeWarned_ &&
            (screen.width != start_.screenWidth || screen.height != start_.screenHeight)) {
            sizeWarned_ = true;
            LogWarning(
                "replay: the screen is {}x{}, the run was recorded at {}x{}; it may play "
                "differently",
                screen.width, screen.height, start_.screenWidth, start_.screenHeight);
        }
        // Read before the live input is overwritten, then merged into the recorded frame.
        const bool quit = input.quitRequested;
        input = ToInputFrame(recorded, *mapping_);
        input.quitRequested = input.quitRequested || quit;
        dt = recorded.dt;
        ++frame_;
        return true;
    }
    // Only a real-clock length is rounded; any other is recorded as it was passed in.
    if (realClock) dt = QuantiseFrameSeconds(dt);
    ReplayInput kept = ToReplayInput(input, dt, *mapping_);
    // A release still counts as pointer activity and updates the position. After a release at
    // (808, 1600), idle frames keep (808, 1600) wherever the live pointer moves, so the run sees
    // what its replay will see.
    if (kept.pressed || kept.held || kept.released) {
        lastX_ = kept.x;
        lastY_ = kept.y;
    } else {
        kept.x = lastX_;
        kept.y = lastY_;
    }
    std::uint8_t bytes[ReplayFrameEncoder::kMaxFrameBytes];
    const std::size_t size = encoder_.Encode(kept, bytes);
    // A refused frame is still given to the game and counted, so frame_ runs ahead of the tape's
    // own count from here on. NoteDevice shares the logged flag, which limits a run to one such
    // warning.
    if (!tape_.Append(bytes, size) && !tapeFullLogged_) {
        tapeFullLogged_ = true;
        LogWarning("replay: the recording is full after {} frames; this run is kept no further",
                   frame_);
    }
    input = ToInputFrame(kept, *mapping_);
    ++frame_;
    return true;
}

StateSample ReplaySession::Sample() {
    if (probe_) return probe_(world_);
    StateSample sample;
    int bodies = 0;
    sample.hash = HashBodies(world_, 0, &bodies);
    sample.text = "bodies=" + std::to_string(bodies);
    return sample;
}

// For second 3 at frame 180 the hash log gets "second=3 frame=180 hash=", the hash text, a space
// and the sample's own text.
void ReplaySession::LogHash(const std::string& label, const StateSample& sample) {
    const std::string line = label + " frame=" + std::to_string(frame_) +
                             " hash=" + HashText(sample.hash) + " " + sample.text;
    // The log keeps the hash only (a line a second); --hash-log has the parts too.
    LogInfo("state {} frame={} hash={}", label, frame_, HashText(sample.hash));
    if (hashLog_.is_open()) hashLog_ << line << '\n';
}

void ReplaySession::NoteDevice(DeviceEventKind kind, std::uint8_t value) {
    if (playing_) return;
    // Frame has already raised frame_ when the world steps, so an answer during the first step is
    // stamped 1. AfterStep delivers with the same count, which makes the two line up.
    if (!tape_.AddEvent({frame_, kind, value}) && !tapeFullLogged_) {
        tapeFullLogged_ = true;
        LogWarning("replay: too many device answers after {} frames; this run is kept no further",
                   frame_);
    }
}

const std::vector<DeviceEvent>& ReplaySession::PlayedDeviceEvents() const {
    // An empty list that outlives the call, so that a reference can be returned when nothing is
    // playing.
    static const std::vector<DeviceEvent> none;
    return playing_ ? playing_->deviceEvents : none;
}

void ReplaySession::AfterStep() {
    if (playing_ && device_) device_->Deliver(frame_);
    const auto second = static_cast<std::int64_t>(std::floor(world_.time.unscaledTime));
    // second_ starts at 0, so the first sample comes once the time reaches 1. A step from 2.9 to
    // 5.1 takes one sample, for second 5; hashes are therefore matched by their order, not by the
    // second's number.
    if (second > second_) {
        second_ = second;
        const StateSample sample = Sample();
        LogHash("second=" + std::to_string(second), sample);
        if (playing_) {
            const std::size_t index = secondHashes_.size();
            // Only the first difference is reported, and samples beyond the recorded list are not
            // compared.
            if (!differed_ && index < playing_->secondHashes.size() &&
                playing_->secondHashes[index] != sample.hash) {
                differed_ = true;
                LogWarning("replay: the state differs from the recording from second {} (frame {})",
                           second, frame_);
            }
        }
        secondHashes_.push_back(sample.hash);
    }
    if (levelEnding_) {
        levelEnding_ = false;
        KeepLevelReplay();
        // A browser keeps the folder in memory: the kept replays are stored like a save.
        PersistDataFolder();
    }
}

// Starts the session if no frame ever ran, so that the start record exists. A replay without a
// complete end passes with no comparison, and damaged frames fail. Recording returns true even
// when its file could not be written; that is only logged.
bool ReplaySession::Finish() {
    if (!started_) Start();
    const StateSample sample = Sample();
    LogHash("end", sample);
    if (hashLog_.is_open()) hashLog_.flush();
    if (playing_) {
        if (!playing_->end.complete) {
            LogInfo("replay: played the {} frames flushed before a crash; final state {}", frame_,
                    HashText(sample.hash));
            return true;
        }
        if (decoder_->Damaged()) return false;
        if (frame_ < playing_->frameCount) {
            LogInfo("replay: stopped after {} of {} frames; state {}", frame_, playing_->frameCount,
                    HashText(sample.hash));
            // The recorded final hash belongs to a later frame, so a replay stopped early is
            // judged by its per-second hashes alone.
            return !differed_;
        }
        if (sample.hash == playing_->end.finalHash) {
            LogInfo("replay: {} frames played; the final state matches the recording ({})", frame_,
                    HashText(sample.hash));
            return true;
        }
        LogError("replay: after {} of {} frames the state is {}, the recording ended in {}", frame_,
                 playing_->frameCount, HashText(sample.hash), HashText(playing_->end.finalHash));
        return false;
    }
    DisarmReplayCrashFlush();
    if (!recordFile_.empty()) {
        // A full tape lacks the later frames, so its replay would stop short of the state hashed
        // above.
        if (tape_.Full()) {
            LogError("--record: the recording overflowed; {} not written", recordFile_.string());
            return true;
        }
        Replay replay = Snapshot();
        // Replaces the hash Snapshot sampled for itself, so that the file carries the one logged
        // as the end.
        replay.end.finalHash = sample.hash;
        if (const std::string problem = WriteReplayFile(recordFile_, replay); !problem.empty()) {
            LogError("--record: {}", problem);
        } else {
            LogInfo("--record: {} frames written to {}", frame_, recordFile_.string());
        }
    }
    return true;
}

Replay ReplaySession::Snapshot() {
    Replay replay;
    replay.start = start_;
    // The tape's count, not frame_, because it has to agree with the bytes copied below. These
    // start at the run's first frame, even for a replay kept at a level's end; levelStartFrame
    // tells where the level begins.
    replay.frameCount = tape_.Frames();
    replay.frames = tape_.Copy();
    replay.secondHashes = secondHashes_;
    replay.ghost = ghost_;
    replay.deviceEvents = tape_.Events();
    replay.end = level_;
    replay.end.complete = true;
    replay.end.finalHash = Sample().hash;
    return replay;
}

// Drops the ghost path of an earlier attempt and any keep still pending from EndLevel, but leaves
// the tape as it is.
void ReplaySession::BeginLevel(std::int32_t level) {
    if (playing_) return;
    level_ = ReplayEnd{};
    level_.level = level;
    level_.levelStartFrame = frame_;
    ghost_.clear();
    levelEnding_ = false;
}

void ReplaySession::AddGhostPose(const GhostPose& pose) {
    // Poses count only after BeginLevel with a level above 0. At 36000 poses further ones are
    // dropped and the start of the path stays.
    if (playing_ || level_.level <= 0 || ghost_.size() >= 36000) return;
    ghost_.push_back(pose);
}

void ReplaySession::EndLevel(bool won, float seconds) {
    if (playing_ || level_.level <= 0) return;
    level_.won = won;
    level_.levelSeconds = seconds;
    // Kept after this frame's step, so that the file ends in the state it names.
    levelEnding_ = true;
}

void ReplaySession::KeepLevelReplay() {
    if (replaysFolder_.empty() || tape_.Full()) return;
    std::error_code ec;
    std::filesystem::create_directories(replaysFolder_, ec);
    const Replay replay = Snapshot();
    const auto last = replaysFolder_ / LevelFile(level_.level, "last");
    if (const std::string problem = WriteReplayFile(last, replay); !problem.empty()) {
        LogWarning("replay: {}", problem);
        return;
    }
    Prune("-last.zrr", last);
    if (!level_.won) return;
    const auto best = replaysFolder_ / LevelFile(level_.level, "best");
    const ReplayDecode kept = ReadReplayFile(best);
    // Only a strictly faster win replaces the kept one: against 42.0 s, a run of 42.0 s is dropped
    // and one of 41.9 s is written. A best file that cannot be read, or that holds no win, is
    // replaced.
    if (kept.replay && kept.replay->end.won &&
        kept.replay->end.levelSeconds <= level_.levelSeconds) {
        return;
    }
    if (const std::string problem = WriteReplayFile(best, replay); !problem.empty()) {
        LogWarning("replay: {}", problem);
        return;
    }
    LogInfo("replay: best run of level {} kept ({:.1f} s)", level_.level, level_.levelSeconds);
    Prune("-best.zrr", best);
}

void ReplaySession::Prune(const std::string& suffix, const std::filesystem::path& newest) const {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(replaysFolder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.ends_with(suffix) && name.starts_with("level-") &&
            entry.path() != newest) {
            files.emplace_back(entry.last_write_time(ec), entry.path());
        }
    }
    if (static_cast<int>(files.size()) < kMaxKept) return;
    std::sort(files.begin(), files.end());
    // The list is oldest first and leaves out the newest file, so one place is reserved for it.
    // With 22 others, i = 0, 1 and 2 are removed; 19 stay and make 20 with the newest.
    for (std::size_t i = 0; i + kMaxKept <= files.size(); ++i)
        std::filesystem::remove(files[i].second, ec);
}

std::vector<GhostPose> ReplaySession::BestGhost(std::int32_t level) const {
    if (replaysFolder_.empty()) return {};
    const auto path = replaysFolder_ / LevelFile(level, "best");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    ReplayDecode kept = ReadReplayFile(path);
    if (!kept.replay) {
        LogWarning("replay: the best run of level {} is not used: {}", level, kept.problem);
        return {};
    }
    // The ghost is a member of a local, not a local itself, so without the move the return would
    // copy it.
    return std::move(kept.replay->ghost);
}

}  // namespace zr
