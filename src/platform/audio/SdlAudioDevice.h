#pragma once
// SdlAudioDevice: the sound card through SDL2's queue (float32, stereo, 48 kHz). The game pushes
// each frame's mix; the device plays it a few tens of milliseconds later. No callback thread
// of ours runs: SDL copies from its queue on its own audio thread.

#include <cstdint>
#include <string>

namespace zr {

class SdlAudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output device; false with `error` when SDL has none or refuses.
    bool Open(std::string& error);
    // Queues interleaved stereo frames. Keeps the queue between a small cushion (after an
    // underrun, silence is added first) and a cap (a stalled device drops frames instead of
    // lagging further behind the picture).
    void Queue(const float* samples, int frames);
    bool IsOpen() const { return device_ != 0; }

  private:
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace zr
