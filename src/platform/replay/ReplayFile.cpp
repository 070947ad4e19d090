/*
 * Turns a Replay into the bytes of its file and back. Encoding appends start, payload and end to a
 * Writer and fills in the checksum last; decoding goes through a Reader and checks the header, the
 * checksum, the sections, the build and finally the payload, stopping at the first that fails.
 * ReplayCrashFlush writes the same payload and end by hand, so a change of layout here has to be
 * made there as well.
 */
#include "platform/replay/ReplayFile.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

namespace zr {

namespace {
constexpr char kMagic[4] = {'Z', 'R', 'R', 'P'};
// A length that marks a missing blob, so that a missing file and an empty one (length 0) stay
// different.
constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;
constexpr std::size_t kHeaderBytes = 12;

// Appends values to a growing buffer, low byte first whatever the host's order: U16(0x1234) adds
// 0x34, then 0x12.
class Writer {
  public:
    std::vector<std::uint8_t> bytes;
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Stores the float's bit pattern, so the value comes back exactly and not rounded through
    // text.
    void F32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Bytes(const std::vector<std::uint8_t>& v) {
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    void Blob(const std::optional<std::vector<std::uint8_t>>& v) {
        if (!v) {
            U32(kAbsent);
            return;
        }
        U32(static_cast<std::uint32_t>(v->size()));
        Bytes(*v);
    }
};

// Reads what Writer wrote, with bounds checks. A failure sticks: once `ok` is false, Take returns
// null and numbers read as 0, so a caller can read a run of fields and test `ok` once afterwards.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool ok = true;
    std::size_t Left() const { return size_ - at_; }
    const std::uint8_t* Take(std::size_t n) {
        // Compares with what is left instead of adding n to at_, which could wrap for a huge n.
        if (!ok || Left() < n) {
            ok = false;
            return nullptr;
        }
        const std::uint8_t* p = data_ + at_;
        at_ += n;
        return p;
    }
    std::uint64_t Uint(int n) {
        const std::uint8_t* p = Take(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        for (int i = 0; p && i < n; ++i)
            v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        return v;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Uint(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Uint(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Uint(4)); }
    std::uint64_t U64() { return Uint(8); }
    float F32() {
        const std::uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, 4);
        // Infinity and NaN fail the whole read, so no such number gets into a decoded replay.
        if (!std::isfinite(v)) ok = false;
        return v;
    }
    std::vector<std::uint8_t> Bytes(std::size_t n) {
        // The length is checked before the vector is made, so a false length costs no allocation.
        const std::uint8_t* p = Take(n);
        return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>{};
    }
    std::optional<std::vector<std::uint8_t>> Blob() {
        const std::uint32_t n = U32();
        // Both a failed read and a missing blob give nullopt here; `ok` tells them apart.
        if (!ok || n == kAbsent) return std::nullopt;
        return Bytes(n);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        // zlib takes the length as uInt, which can be narrower than size_t, so the data goes in by
        // pieces of at most 1 GiB with the CRC carried along.
        const uInt n = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = crc32(crc, data, n);
        data += n;
        size -= n;
    }
    return static_cast<std::uint32_t>(crc);
}

// Each list is preceded by its count, and DecodePayload reads the fields back in this same order.
std::vector<std::uint8_t> EncodePayload(const Replay& replay) {
    Writer w;
    w.U32(replay.frameCount);
    w.U32(static_cast<std::uint32_t>(replay.frames.size()));
    w.Bytes(replay.frames);
    w.U32(static_cast<std::uint32_t>(replay.secondHashes.size()));
    for (std::uint64_t h : replay.secondHashes)
        w.U64(h);
    w.U32(static_cast<std::uint32_t>(replay.ghost.size()));
    for (const GhostPose& p : replay.ghost) {
        w.F32(p.x);
        w.F32(p.y);
        w.F32(p.z);
        w.F32(p.yaw);
    }
    w.U32(static_cast<std::uint32_t>(replay.deviceEvents.size()));
    for (const DeviceEvent& e : replay.deviceEvents) {
        w.U32(e.frame);
        w.U8(static_cast<std::uint8_t>(e.kind));
        w.U8(e.value);
    }
    return std::move(w.bytes);
}

// Fills the payload's part of `replay` and returns false on damage, in which case `replay` may be
// half filled and is to be dropped.
bool DecodePayload(Reader& r, Replay& replay) {
    replay.frameCount = r.U32();
    replay.frames = r.Bytes(r.U32());
    const std::uint32_t hashes = r.U32();
    // Checks the count before resize allocates for it: 80 bytes left allow at most 10 hashes.
    // Dividing avoids the overflow that hashes * 8 could have in 32 bits.
    if (!r.ok || r.Left() / 8 < hashes) return false;
    replay.secondHashes.resize(hashes);
    for (auto& h : replay.secondHashes)
        h = r.U64();
    const std::uint32_t poses = r.U32();
    // A pose is four floats, 16 bytes.
    if (!r.ok || r.Left() / 16 < poses) return false;
    replay.ghost.resize(poses);
    for (auto& p : replay.ghost) {
        p.x = r.F32();
        p.y = r.F32();
        p.z = r.F32();
        p.yaw = r.F32();
    }
    const std::uint32_t events = r.U32();
    // An event is a u32 and two single bytes, 6 in all.
    if (!r.ok || r.Left() / 6 < events) return false;
    replay.deviceEvents.resize(events);
    for (auto& e : replay.deviceEvents) {
        e.frame = r.U32();
        const std::uint8_t kind = r.U8();
        e.value = r.U8();
        // Tested before the cast, so e.kind holds only the four values the enum names.
        if (kind < 1 || kind > 4) return false;
        e.kind = static_cast<DeviceEventKind>(kind);
    }
    // Bytes left over count as damage too, since the counts then do not describe the payload.
    return r.ok && r.Left() == 0;
}
}  // namespace

std::vector<std::uint8_t> EncodeReplayStart(const ReplayStart& start) {
    Writer w;
    w.bytes.insert(w.bytes.end(), kMagic, kMagic + 4);
    w.U16(kReplayFormatVersion);
    // DecodeReplay refuses a file in which this is not 0.
    w.U16(0);
    w.U32(0);  // CRC, filled in last
    // The length and the bytes are cut alike, or the reader would lose its place: a version of 300
    // characters is written as 255 and its first 255 characters.
    w.U16(static_cast<std::uint16_t>(std::min<std::size_t>(start.buildVersion.size(), 255)));
    w.bytes.insert(w.bytes.end(), start.buildVersion.begin(),
                   start.buildVersion.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                    start.buildVersion.size(), 255)));
    w.U32(start.seed);
    // The cast keeps the bits, so a negative level survives the trip: -1 is written as 0xFFFFFFFF
    // and cast back to -1.
    w.U32(static_cast<std::uint32_t>(start.level));
    w.U16(start.screenWidth);
    w.U16(start.screenHeight);
    w.Blob(start.save);
    w.Blob(start.settings);
    return std::move(w.bytes);
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay, bool compress) {
    Writer w;
    w.bytes = EncodeReplayStart(replay.start);
    const std::vector<std::uint8_t> payload = EncodePayload(replay);
    std::vector<std::uint8_t> stored;
    if (compress) {
        // Room for the worst case. compress2 then sets `size` to the bytes it really used, and the
        // buffer is cut to that.
        uLongf size = compressBound(static_cast<uLong>(payload.size()));
        stored.resize(size);
        if (compress2(stored.data(), &size, payload.data(), static_cast<uLong>(payload.size()),
                      Z_BEST_SPEED) == Z_OK) {
            stored.resize(size);
        } else {
            // If zlib fails the payload goes in uncompressed, and the flag written below says so.
            compress = false;
        }
    }
    w.U8(compress ? 1 : 0);
    // The raw size comes first, then the stored size; the reader needs the first to size its
    // buffer and the second to find the end section.
    w.U32(static_cast<std::uint32_t>(payload.size()));
    if (compress) {
        w.U32(static_cast<std::uint32_t>(stored.size()));
        w.Bytes(stored);
    } else {
        w.U32(static_cast<std::uint32_t>(payload.size()));
        w.Bytes(payload);
    }
    const ReplayEnd& end = replay.end;
    // These fields take 1 + 8 + 4 + 1 + 4 + 4 = 22 bytes, the length of the zero block the crash
    // flush writes in their place.
    w.U8(end.complete ? 1 : 0);
    w.U64(end.finalHash);
    w.U32(static_cast<std::uint32_t>(end.level));
    w.U8(end.won ? 1 : 0);
    w.F32(end.levelSeconds);
    w.U32(end.levelStartFrame);
    // Has to come after the last append, because the CRC covers everything from offset 12 on.
    const std::uint32_t crc = Crc(w.bytes.data() + kHeaderBytes, w.bytes.size() - kHeaderBytes);
    for (int i = 0; i < 4; ++i)
        w.bytes[8 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return std::move(w.bytes);
}

// On failure only `problem` is set; `replay` is filled in at the very end, so a caller gets one or
// the other.
ReplayDecode DecodeReplay(const std::vector<std::uint8_t>& bytes, bool anyBuild) {
    ReplayDecode out;
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        out.problem = "not a Zed Rally replay";
        return out;
    }
    // Exactly 2 + 2 + 4 bytes, which the size test above has made sure of, so these reads cannot
    // fail.
    Reader head(bytes.data() + 4, 8);
    const std::uint16_t format = head.U16();
    const std::uint16_t reserved = head.U16();
    const std::uint32_t crc = head.U32();
    // Comes before the checksum, so a file of another format is reported as that and not as
    // damaged.
    if (format != kReplayFormatVersion || reserved != 0) {
        out.problem = "replay format " + std::to_string(format) + "." + std::to_string(reserved) +
                      ", this build reads format " + std::to_string(kReplayFormatVersion);
        return out;
    }
    if (Crc(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes) != crc) {
        out.problem = "the file is damaged (checksum mismatch)";
        return out;
    }
    Reader r(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
    Replay replay;
    const std::uint16_t versionLength = r.U16();
    // A length that is too long makes Take fail; the test of r.ok further down reports it.
    if (const std::uint8_t* version = r.Take(versionLength)) {
        replay.start.buildVersion.assign(reinterpret_cast<const char*>(version), versionLength);
    }
    replay.start.seed = r.U32();
    replay.start.level = static_cast<std::int32_t>(r.U32());
    replay.start.screenWidth = r.U16();
    replay.start.screenHeight = r.U16();
    replay.start.save = r.Blob();
    replay.start.settings = r.Blob();
    const std::uint8_t compressed = r.U8();
    const std::uint32_t rawSize = r.U32();
    const std::uint32_t storedSize = r.U32();
    // Points into `bytes` without copying. The end section is read past it first, so all sections
    // are known to fit before anything is unpacked.
    const std::uint8_t* stored = r.Take(storedSize);
    replay.end.complete = r.U8() != 0;
    replay.end.finalHash = r.U64();
    replay.end.level = static_cast<std::int32_t>(r.U32());
    replay.end.won = r.U8() != 0;
    replay.end.levelSeconds = r.F32();
    replay.end.levelStartFrame = r.U32();
    if (!r.ok || r.Left() != 0 || compressed > 1 || !stored) {
        out.problem = "the file is damaged (its sections do not add up)";
        return out;
    }
    // Follows the section test, so that the message quotes a version that was read whole.
    if (!anyBuild && replay.start.buildVersion != kBuildVersion) {
        out.problem = "recorded by build \"" + replay.start.buildVersion + "\", this is \"" +
                      kBuildVersion + "\"";
        return out;
    }
    std::vector<std::uint8_t> payload;
    if (compressed) {
        // Limits what a file can make this allocate: 4 times 64 MiB is 256 MiB.
        if (rawSize > kMaxReplayFileBytes * 4) {
            out.problem = "the file is damaged (payload too large)";
            return out;
        }
        payload.resize(rawSize);
        uLongf size = rawSize;
        // uncompress takes the buffer's room in `size` and leaves the bytes produced there; fewer
        // than rawSize counts as damage as well.
        if (uncompress(payload.data(), &size, stored, storedSize) != Z_OK || size != rawSize) {
            out.problem = "the file is damaged (payload does not unpack)";
            return out;
        }
    } else {
        payload.assign(stored, stored + storedSize);
    }
    Reader p(payload.data(), payload.size());
    if (!DecodePayload(p, replay)) {
        out.problem = "the file is damaged (payload does not add up)";
        return out;
    }
    out.replay = std::move(replay);
    return out;
}

ReplayDecode ReadReplayFile(const std::filesystem::path& path, bool anyBuild) {
    ReplayDecode out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        out.problem = "no replay file at " + path.string();
        return out;
    }
    // The size is known and limited before the buffer is made.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxReplayFileBytes) {
        out.problem = ec ? "cannot read " + path.string() : path.string() + " is too large";
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that comes up short also fails, for instance when the file shrank after its size was
    // taken. An empty file passes here and is refused by DecodeReplay.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        out.problem = "cannot read " + path.string();
        return out;
    }
    return DecodeReplay(bytes, anyBuild);
}

// The old file stays untouched until the new one is complete, so a failed write leaves the earlier
// replay in place.
std::string WriteReplayFile(const std::filesystem::path& path, const Replay& replay) {
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a write error shows in the test below.
        out.flush();
        if (!out) return "cannot write " + temporary.string();
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "cannot replace " + path.string();
    }
    return {};
}

}  // namespace zr
