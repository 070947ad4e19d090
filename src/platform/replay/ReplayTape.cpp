/*
 * Stores encoded frames in chunks allocated as needed, with device events in an array beside them.
 * Data is written first and its count published afterwards with a release store, which readers
 * load with acquire, so an interrupted append shows no unfinished frame or event. full_ is shared
 * and never cleared: one refusal by Append or AddEvent ends both.
 */
#include "platform/replay/ReplayTape.h"

#include <cstring>

namespace zr {

ReplayTape::ReplayTape() {
    chunks_[0] = std::make_unique<Chunk>();
    chunkCount_.store(1, std::memory_order_release);
}

ReplayTape::~ReplayTape() = default;

bool ReplayTape::Append(const std::uint8_t* bytes, std::size_t size) {
    if (full_ || size > kChunkBytes) {
        full_ = true;
        return false;
    }
    std::size_t index = chunkCount_.load(std::memory_order_relaxed) - 1;
    Chunk* chunk = chunks_[index].get();
    std::size_t used = chunk->used.load(std::memory_order_relaxed);
    // With 65530 of 65536 bytes used, a 10-byte frame goes whole into the next chunk and the last
    // 6 bytes stay unused.
    if (kChunkBytes - used < size) {
        if (index + 1 == kMaxChunks) {
            full_ = true;
            return false;
        }
        chunks_[index + 1] = std::make_unique<Chunk>();
        chunkCount_.store(index + 2, std::memory_order_release);
        chunk = chunks_[index + 1].get();
        used = 0;
    }
    std::memcpy(chunk->bytes + used, bytes, size);
    chunk->used.store(used + size, std::memory_order_release);
    // Raised after the bytes are published, so a reader interrupting between the two stores finds
    // one frame more than Frames() tells.
    frames_.fetch_add(1, std::memory_order_release);
    return true;
}

bool ReplayTape::AddEvent(const DeviceEvent& event) {
    const std::size_t count = eventCount_.load(std::memory_order_relaxed);
    if (full_ || count == kMaxEvents) {
        full_ = true;
        return false;
    }
    events_[count] = event;
    eventCount_.store(count + 1, std::memory_order_release);
    return true;
}

std::vector<DeviceEvent> ReplayTape::Events() const {
    const std::size_t count = EventCount();
    return {events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::size_t ReplayTape::Bytes() const {
    std::size_t total = 0;
    ForEachChunk([&](const std::uint8_t*, std::size_t size) { total += size; });
    return total;
}

std::vector<std::uint8_t> ReplayTape::Copy() const {
    std::vector<std::uint8_t> out;
    out.reserve(Bytes());
    ForEachChunk([&](const std::uint8_t* data, std::size_t size) {
        out.insert(out.end(), data, data + size);
    });
    return out;
}

}  // namespace zr
