/*
 * Writes a WAV file in one pass, with a placeholder header first and the real sizes at the end.
 * Open reserves the 44 bytes, Write converts and appends while counting frames, and Close seeks
 * back to fill in the header. A write error sticks in failed_ until another file is opened.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace zr {
namespace {

// Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void Put32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void Put16(unsigned char* at, std::uint16_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

// The 44-byte header of a PCM file holding `dataBytes`.
void Header(unsigned char* h, std::uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, kAudioChannels);
    Put32(h + 24, kAudioRate);
    Put32(h + 28, kAudioRate * kAudioChannels * 2);
    Put16(h + 32, kAudioChannels * 2);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, std::string& error) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    frames_ = 0;
    failed_ = false;
    unsigned char header[44];
    Header(header, 0);
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) failed_ = true;
    return true;
}

bool WavWriter::Write(const float* samples, int frames) {
    if (!file_ || failed_ || frames <= 0) return !failed_;
    const auto count = static_cast<std::size_t>(frames) * kAudioChannels;
    buffer_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Non-finite samples become silence before std::lrint, which has no valid result for them.
        // Full scale maps to 32767 and -32767.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        buffer_[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    // Little-endian on every machine the game runs on; the header is written byte by byte.
    if (std::fwrite(buffer_.data(), sizeof(std::int16_t), count, file_) != count) failed_ = true;
    frames_ += frames;
    return !failed_;
}

bool WavWriter::Close() {
    if (!file_) return !failed_;
    const std::uint64_t bytes = static_cast<std::uint64_t>(frames_) * kAudioChannels * 2;
    unsigned char header[44];
    // The cap leaves room for the 36 that Header adds, so the 32-bit size cannot wrap round on
    // very long recordings.
    Header(header, static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFD0u)));
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, file_) != 44)
        failed_ = true;
    // Closing flushes buffered data, so a full disk may only show up here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace zr
