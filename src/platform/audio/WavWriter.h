#pragma once
// WavWriter: streams the mix into a 16-bit stereo 48 kHz WAV file. The sizes in the header are
// filled in by Close() (and by the destructor), so a run cut short still leaves a readable
// file up to its last Close. Conversion is plain rounding: the same mix gives the same bytes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zr {

class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or truncates) the file; false with `error` set when it cannot.
    bool Open(const std::string& path, std::string& error);
    // Appends interleaved stereo frames in [-1, 1] (clamped). False after a write error.
    bool Write(const float* samples, int frames);
    // Writes the header sizes and closes; false when something failed.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }
    std::int64_t FramesWritten() const { return frames_; }

  private:
    std::FILE* file_ = nullptr;
    std::int64_t frames_ = 0;
    bool failed_ = false;
    std::vector<std::int16_t> buffer_;
};

}  // namespace zr
