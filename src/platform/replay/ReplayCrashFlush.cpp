/*
 * Writes an unfinished run to disk from inside a signal handler, in the layout DecodeReplay reads.
 * Arming stores the path, the encoded start and a pointer to the tape in one global, then installs
 * the handler; a fatal signal makes the handler flush from that global, restore the earlier
 * handler and raise the signal again. The tape is only pointed to, so it has to outlive the
 * arming.
 */
#include "platform/replay/ReplayCrashFlush.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstring>

#include "platform/replay/ReplayTape.h"

namespace zr {

namespace {
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = static_cast<int>(sizeof kSignals / sizeof kSignals[0]);

struct Armed {
    // A fixed array, so that the handler can open the file without building a string.
    char path[4096] = {};
    std::vector<std::uint8_t> start;
    const ReplayTape* tape = nullptr;
    // Same index as kSignals: previous[i] is what handled kSignals[i] before arming.
    struct sigaction previous[kSignalCount];
    bool installed = false;
};
Armed g_armed;
volatile std::sig_atomic_t g_flushing = 0;

struct Out {
    int fd;
    uLong crc;
    bool ok;
    bool counted;  // bytes before the CRC's offset are not in it
    // Repeats partial writes until all of `size` is out. After one failure `ok` stays false and
    // later calls write nothing, so the flush needs to test it only once, at the end.
    void Write(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        if (counted) crc = crc32(crc, p, static_cast<uInt>(size));
        while (ok && size > 0) {
            const ssize_t n = ::write(fd, p, size);
            if (n <= 0) {
                ok = false;
                break;
            }
            p += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    void U32(std::uint32_t v) {
        std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 24)};
        Write(b, 4);
    }
};

void OnFatalSignal(int signal) {
    // Set before flushing: a second fault during the flush finds it set, skips the flush and goes
    // on to the earlier handler.
    if (!g_flushing) {
        g_flushing = 1;
        FlushReplayForCrash();
    }
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal) sigaction(signal, &g_armed.previous[i], nullptr);
    }
    // SA_NODEFER keeps the signal unblocked in here, so this reaches the restored handler straight
    // away.
    raise(signal);
}
}  // namespace

bool FlushReplayForCrash() {
    const Armed& a = g_armed;
    if (!a.tape || a.start.size() < 12 || a.path[0] == '\0') return false;
    const int fd = ::open(a.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    Out out{fd, crc32(0L, Z_NULL, 0), true, false};
    // The first 12 bytes hold the CRC field itself and what precedes it, so counting starts after
    // them.
    out.Write(a.start.data(), 12);
    out.counted = true;
    out.Write(a.start.data() + 12, a.start.size() - 12);
    // The payload, stored as is: the frames and nothing else.
    std::size_t frameBytes = 0;
    a.tape->ForEachChunk([&](const std::uint8_t*, std::size_t size) { frameBytes += size; });
    const std::uint32_t frames = a.tape->Frames();
    const std::size_t events = a.tape->EventCount();
    // Five u32 fields make the 20, and an event takes 4 + 1 + 1 bytes: 100 frame bytes and 2
    // events give 20 + 100 + 12 = 132.
    const auto raw = static_cast<std::uint32_t>(20 + frameBytes + 6 * events);
    const std::uint8_t stored = 0;
    out.Write(&stored, 1);
    // Raw size, then stored size; they are equal because nothing is compressed.
    out.U32(raw);
    out.U32(raw);
    out.U32(frames);
    out.U32(static_cast<std::uint32_t>(frameBytes));
    std::size_t left = frameBytes;
    a.tape->ForEachChunk([&](const std::uint8_t* data, std::size_t size) {
        // Keeps the second walk within the length already written above, even if the tape now
        // reports more.
        const std::size_t n = size < left ? size : left;
        out.Write(data, n);
        left -= n;
    });
    out.U32(0);  // hashes
    out.U32(0);  // ghost path
    out.U32(static_cast<std::uint32_t>(events));
    for (std::size_t i = 0; i < events; ++i) {
        const DeviceEvent& e = a.tape->Event(i);
        out.U32(e.frame);
        const std::uint8_t kindAndValue[2] = {static_cast<std::uint8_t>(e.kind), e.value};
        out.Write(kindAndValue, 2);
    }
    // The end: incomplete, no final hash, no level.
    const std::uint8_t end[1 + 8 + 4 + 1 + 4 + 4] = {};
    out.Write(end, sizeof end);
    const auto crc = static_cast<std::uint32_t>(out.crc);
    const std::uint8_t crcBytes[4] = {
        static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
        static_cast<std::uint8_t>(crc >> 16), static_cast<std::uint8_t>(crc >> 24)};
    // Fills the CRC field at offset 8, which could not be known until everything after it was
    // written.
    const bool crcWritten = ::pwrite(fd, crcBytes, 4, 8) == 4;
    const bool closed = ::close(fd) == 0;
    return out.ok && crcWritten && closed;
}

void ArmReplayCrashFlush(const std::filesystem::path& path, std::vector<std::uint8_t> startBytes,
                         const ReplayTape& tape) {
    const std::string text = path.string();
    if (text.size() >= sizeof g_armed.path) return;
    std::memcpy(g_armed.path, text.c_str(), text.size() + 1);
    g_armed.start = std::move(startBytes);
    g_armed.tape = &tape;
    // When re-arming, the handlers stay as they are; installing again would save OnFatalSignal as
    // its own predecessor.
    if (g_armed.installed) return;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &g_armed.previous[i]);
    g_armed.installed = true;
}

void DisarmReplayCrashFlush() {
    // Handlers go back before the tape is let go, and clearing `installed` makes the next arming
    // save the predecessors afresh.
    if (g_armed.installed) {
        for (int i = 0; i < kSignalCount; ++i)
            sigaction(kSignals[i], &g_armed.previous[i], nullptr);
        g_armed.installed = false;
    }
    g_armed.tape = nullptr;
}

}  // namespace zr
