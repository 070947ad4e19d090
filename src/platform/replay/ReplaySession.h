#pragma once
// ReplaySession: the app's recorder and player (a world service; the app adds it, the game
// finds it with World::FindSystem).
//
// Recording (every run that is not a replay): each frame's input and length go through
// Frame(), which rounds them to what a replay keeps (so the run and its replays see the same
// values) and puts them on the tape; the save record and settings are taken as they are before
// the first frame. At the end the replay goes to --record's file. The game marks its levels
// (BeginLevel, AddGhostPose, EndLevel): at each level's end the run so far is kept as
// "replays/level-<N>-last.zrr" in the data folder, and a win faster than the kept one as
// "replays/level-<N>-best.zrr" (kMaxKept of each, the oldest go first). A fatal signal
// flushes the tape to "crash-replay.zrr" beside the log.
//
// Playing (--replay): Frame() hands out the recorded frames instead of the live ones (the
// window's quit still works) and says when they run out.
//
// Both: after each frame, once per simulated second and at the end, the state hash the game's
// probe gives is logged and written to --hash-log's file; a replay says where its state first
// differs from the recording's.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayFrames.h"
#include "platform/replay/ReplayTape.h"
#include "platform/replay/StateHash.h"

namespace zr {

class ReplayDevice;
class World;

using StateProbe = std::function<StateSample(World&)>;

class ReplaySession final : public WorldSystem {
  public:
    static constexpr int kMaxKept = 20;

    // `replaysFolder`: where level replays and the crash flush go (empty: nowhere).
    ReplaySession(World& world, std::filesystem::path replaysFolder);
    ~ReplaySession() override;

    // --- set-up (before the first frame) -------------------------------------------------
    // Plays `replay` instead of recording.
    void Play(Replay replay);
    bool Playing() const { return playing_.has_value(); }
    void SetRecordFile(std::filesystem::path path) { recordFile_ = std::move(path); }
    // Opens --hash-log's file; false (logged) when it cannot be written.
    bool OpenHashLog(const std::filesystem::path& path);
    void SetProbe(StateProbe probe) { probe_ = std::move(probe); }
    void SetStartLevel(std::int32_t level) { startLevel_ = level; }
    void SetSeed(std::uint32_t seed) { seed_ = seed; }
    // The device in front of the real one; playing, it is given each frame's dialog events.
    void SetDevice(ReplayDevice* device) { device_ = device; }

    // --- the device's answers (ReplayDevice) ----------------------------------------------
    // Recording: notes one at the current frame.
    void NoteDevice(DeviceEventKind kind, std::uint8_t value);
    // Playing: the recorded ones.
    const std::vector<DeviceEvent>& PlayedDeviceEvents() const;

    // --- frames ----------------------------------------------------------------------------
    // Before the world's step. False: the replay has no more frames (nothing to step).
    bool Frame(float& dt, InputFrame& input, bool realClock);
    // After the world's step.
    void AfterStep();
    // After the last frame: the end hash, --record's file. False when a replay ended in
    // another state than its recording.
    bool Finish();

    // --- the game's level marks (ignored while playing) ------------------------------------
    void BeginLevel(std::int32_t level);
    void AddGhostPose(const GhostPose& pose);
    void EndLevel(bool won, float seconds);
    // The ghost path of the kept best win of `level` (empty when none).
    std::vector<GhostPose> BestGhost(std::int32_t level) const;
    const std::filesystem::path& ReplaysFolder() const { return replaysFolder_; }

    // The run so far as a replay (the end hash is the state now).
    Replay Snapshot();
    std::uint32_t FrameCount() const { return frame_; }
    std::size_t TapeBytes() const { return tape_.Bytes(); }

  private:
    void Start();
    StateSample Sample();
    void LogHash(const std::string& label, const StateSample& sample);
    void KeepLevelReplay();
    // Removes the oldest of the kept files ending in `suffix` beyond kMaxKept (never `newest`).
    void Prune(const std::string& suffix, const std::filesystem::path& newest) const;

    World& world_;
    std::filesystem::path replaysFolder_;
    std::filesystem::path recordFile_;
    std::ofstream hashLog_;
    StateProbe probe_;
    std::int32_t startLevel_ = 0;
    std::uint32_t seed_ = 0;
    bool started_ = false;
    ReplayStart start_;
    std::optional<CanvasMapping> mapping_;

    // recording
    ReplayTape tape_;
    ReplayFrameEncoder encoder_;
    std::int16_t lastX_ = 0, lastY_ = 0;
    bool tapeFullLogged_ = false;
    std::vector<std::uint64_t> secondHashes_;
    std::vector<GhostPose> ghost_;
    ReplayEnd level_;
    bool levelEnding_ = false;

    // playing
    ReplayDevice* device_ = nullptr;
    std::optional<Replay> playing_;
    std::optional<ReplayFrameDecoder> decoder_;
    bool differed_ = false;
    bool sizeWarned_ = false;

    std::uint32_t frame_ = 0;
    std::int64_t second_ = 0;
};

}  // namespace zr
