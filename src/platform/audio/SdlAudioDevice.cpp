/*
 * Feeds SDL's playback queue from the caller's thread; Queue decides on each call whether to pad,
 * append or drop.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <vector>

#include "platform/audio/AudioClip.h"

namespace zr {
namespace {

constexpr int kFrameBytes = kAudioChannels * static_cast<int>(sizeof(float));
constexpr int kCushionFrames = 2048;         // about 43 ms
constexpr int kMaxQueuedFrames = 48000 / 5;  // 200 ms

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set before the device is opened, so the destructor releases the subsystem even if opening
    // the device fails.
    ownsSubsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kAudioChannels;
    wanted.samples = 512;
    wanted.callback = nullptr;  // queue mode
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens a device paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Queue(const float* samples, int frames) {
    if (device_ == 0 || frames <= 0) return;
    const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / kFrameBytes);
    // Drops the whole block, not a part: with 9000 frames queued, 800 more would pass 9600.
    if (queued + frames > kMaxQueuedFrames) return;
    // Under 512 frames counts as an underrun: with 300 queued, an 800-frame block brings the queue
    // to about 300 + 2048 + 800 = 3148.
    if (queued < kCushionFrames / 4) {
        static const std::vector<float> silence(kCushionFrames * kAudioChannels, 0.0f);
        SDL_QueueAudio(device_, silence.data(), kCushionFrames * kFrameBytes);
    }
    SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * kFrameBytes));
}

}  // namespace zr
