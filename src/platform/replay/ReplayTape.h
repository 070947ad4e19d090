#pragma once
// ReplayTape: the frames of the run being recorded, in fixed chunks that never move, so that a
// crash handler can write what is there without locks or allocation. Bounded: past kMaxBytes
// the tape stops taking frames (Full()). The device's answers go beside the frames, in a
// fixed array (kMaxEvents). Appending is main-thread only; ForEachChunk may run in
// a signal handler at any instant and sees whole frames only.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/replay/ReplayFile.h"

namespace zr {

class ReplayTape {
  public:
    static constexpr std::size_t kChunkBytes = 64u << 10;
    static constexpr std::size_t kMaxChunks = 64;  // 4 MiB: hours of play
    static constexpr std::size_t kMaxBytes = kChunkBytes * kMaxChunks;

    ReplayTape();
    ~ReplayTape();
    // One frame's bytes (never split over chunks). False when the tape is full.
    bool Append(const std::uint8_t* bytes, std::size_t size);
    bool Full() const { return full_; }
    std::uint32_t Frames() const { return frames_.load(std::memory_order_acquire); }
    std::size_t Bytes() const;
    std::vector<std::uint8_t> Copy() const;

    static constexpr std::size_t kMaxEvents = 4096;
    // False (and the tape full) past kMaxEvents.
    bool AddEvent(const DeviceEvent& event);
    std::size_t EventCount() const { return eventCount_.load(std::memory_order_acquire); }
    const DeviceEvent& Event(std::size_t index) const { return events_[index]; }
    std::vector<DeviceEvent> Events() const;
    // Calls `visit(data, size)` for each chunk's whole frames, in order (async-signal-safe
    // when `visit` is).
    template <class F>
    void ForEachChunk(F&& visit) const {
        const std::size_t count = chunkCount_.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < count; ++i) {
            const Chunk* chunk = chunks_[i].get();
            visit(chunk->bytes, chunk->used.load(std::memory_order_acquire));
        }
    }

  private:
    struct Chunk {
        std::atomic<std::size_t> used{0};
        std::uint8_t bytes[kChunkBytes];
    };
    std::array<std::unique_ptr<Chunk>, kMaxChunks> chunks_;
    std::atomic<std::size_t> chunkCount_{0};
    std::atomic<std::uint32_t> frames_{0};
    std::array<DeviceEvent, kMaxEvents> events_{};
    std::atomic<std::size_t> eventCount_{0};
    bool full_ = false;
};

}  // namespace zr
