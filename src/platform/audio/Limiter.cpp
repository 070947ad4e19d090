/*
 * Scales stereo frames in place by one gain for both channels, so the balance holds, and carries
 * that gain from block to block.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace zr {

// After releaseSeconds of quiet, about 63% of the gap back to 1 is closed.
Limiter::Limiter(float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * kAudioRate))) {}

void Limiter::Process(float* samples, int frames) {
    float gain = gain_;
    for (int i = 0; i < frames; ++i) {
        float& left = samples[2 * i];
        float& right = samples[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // With a ceiling of 0.944, a peak of 1.888 drops the gain to 0.5 at once.
        gain = wanted < gain ? wanted : gain + (wanted - gain) * release_;
        // NaN from a broken voice must never reach the speakers.
        left = std::isfinite(left) ? std::clamp(left * gain, -ceiling_, ceiling_) : 0.0f;
        right = std::isfinite(right) ? std::clamp(right * gain, -ceiling_, ceiling_) : 0.0f;
    }
    gain_ = std::isfinite(gain) ? gain : 1.0f;
}

}  // namespace zr
