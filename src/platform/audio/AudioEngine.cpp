/*
 * Turns each frame's real time into a whole number of samples, has the mixer produce them and
 * hands the block to the sound card, the WAV file or both. EndOfFrame drives this; the running
 * totals elapsed_ and mixed_ tie the sample count to the clock. With no output the voices still
 * advance by the same count, so sounds end on time in a silent run. The listener set by
 * SetListener is what Place measures gain and pan against.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zr {

AudioEngine& AudioEngine::Of(World& world) {
    if (auto* engine = world.FindSystem<AudioEngine>()) return *engine;
    return world.AddSystem<AudioEngine>(world);
}

// The voice count is read from options_, not from the moved-from parameter, which relies on
// options_ being declared before mixer_.
AudioEngine::AudioEngine(World& world, AudioEngineOptions options)
    : world_(world), options_(std::move(options)), mixer_(options_.maxVoices) {}

AudioEngine::~AudioEngine() {
    Finish();
}

bool AudioEngine::Start(std::string& error, bool withDevice) {
    if (!options_.wavPath.empty() && !wav_.IsOpen()) {
        std::string why;
        if (!wav_.Open(options_.wavPath, why)) {
            error = "cannot write the audio file " + options_.wavPath + ": " + why;
            return false;
        }
    }
    if (withDevice) OpenDevice();
    return true;
}

void AudioEngine::OpenDevice() {
    if (!options_.openDevice || device_) return;
    auto device = std::make_unique<SdlAudioDevice>();
    std::string why;
    if (device->Open(why)) {
        // Stored only once open, so a non-null device_ means a working output.
        device_ = std::move(device);
    } else {
        LogWarning("no audio device ({}); the game plays silent", why);
    }
}

bool AudioEngine::Finish() {
    if (!wav_.IsOpen()) return true;
    const std::int64_t frames = wav_.FramesWritten();
    if (!wav_.Close()) {
        LogError("the audio file {} could not be written whole", options_.wavPath);
        return false;
    }
    LogInfo("audio written to {}: {:.2f} s", options_.wavPath,
            static_cast<double>(frames) / kAudioRate);
    return true;
}

bool AudioEngine::HasOutput() const {
    return device_ != nullptr || wav_.IsOpen();
}

void AudioEngine::SetPaused(bool paused) {
    paused_ = paused;
    mixer_.SetGroupPaused(AudioGroup::Effects, paused);
    mixer_.SetGroupPaused(AudioGroup::Music, paused);
}

int AudioEngine::FramesThisFrame() const {
    // Rounding the running total instead of each frame keeps errors from adding up: at 144 frames
    // per second the counts go 333, 334, 333, which makes 1000 in three frames.
    const double seconds = elapsed_ + std::max(0.0f, world_.time.unscaledDeltaTime);
    return static_cast<int>(std::llround(seconds * kAudioRate) - mixed_);
}

void AudioEngine::SetListener(const glm::vec3& position, const glm::vec3& right) {
    listener_ = position;
    const float length = glm::length(right);
    // A zero or non-finite direction leaves the previous one in place.
    if (std::isfinite(length) && length > 1e-6f) listenerRight_ = right / length;
}

AudioEngine::Placement AudioEngine::Place(const glm::vec3& position, float nearDistance,
                                          float farDistance) const {
    Placement placement;
    const glm::vec3 offset = position - listener_;
    const float distance = glm::length(offset);
    if (!std::isfinite(distance)) return {0.0f, 0.0f};
    const float nearD = std::max(0.01f, nearDistance);
    const float farD = std::max(nearD, farDistance);
    if (distance >= farD) return {0.0f, 0.0f};
    if (distance > nearD) {
        // Inverse distance, bent down to reach silence exactly at the far distance.
        const float inverse = nearD / distance;
        const float edge = nearD / farD;
        // With near 2 and far 10, a sound at 4 gives (0.5 - 0.2) / 0.8 = 0.375. The small term
        // keeps the divisor above zero when near and far almost meet.
        placement.gain = (inverse - edge) / (1.0f - edge + 1e-6f);
    }
    // A sound on top of the listener has no direction, so it stays centred.
    if (distance > 1e-4f) {
        placement.pan = std::clamp(glm::dot(offset / distance, listenerRight_), -1.0f, 1.0f);
    }
    return placement;
}

void AudioEngine::EndOfFrame() {
    // Must come before elapsed_ advances, since it adds this frame's time itself.
    const int frames = FramesThisFrame();
    elapsed_ += std::max(0.0f, world_.time.unscaledDeltaTime);
    // The time is already in elapsed_, so a frame too short for one sample counts towards a later
    // one.
    if (frames <= 0) return;
    mixed_ += frames;
    if (!HasOutput()) {
        mixer_.Skip(frames);
        return;
    }
    block_.resize(static_cast<std::size_t>(frames) * kAudioChannels);
    mixer_.Mix(block_.data(), frames);
    if (device_) device_->Queue(block_.data(), frames);
    if (wav_.IsOpen() && !wav_.Write(block_.data(), frames)) {
        LogError("cannot write the audio file {}; no more audio goes to it", options_.wavPath);
        wav_.Close();
    }
}

}  // namespace zr
