#pragma once
// AudioClip: a rendered mono sound at the mixer's rate (48 kHz), shared by the voices that
// play it. Clips are made once (at load, by the synthesizer) and never change afterwards.

#include <cstddef>
#include <memory>
#include <vector>

namespace zr {

inline constexpr int kAudioRate = 48000;  // samples per second, everywhere in the game
inline constexpr int kAudioChannels = 2;  // the mix is stereo, interleaved left, right

// Made by MakeClip only: `samples` ends in one guard sample (a copy of the first for loops,
// else 0) so that the mixer interpolates past the last sample without a check.
struct AudioClip {
    std::vector<float> samples;  // mono, nominally within [-1, 1], plus the guard
    bool loop = false;           // made to loop seamlessly from the last sample to the first

    std::size_t Frames() const { return samples.empty() ? 0 : samples.size() - 1; }
    double Seconds() const { return static_cast<double>(Frames()) / kAudioRate; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A clip of these samples (the guard is added here).
inline ClipRef MakeClip(std::vector<float> samples, bool loop = false) {
    auto clip = std::make_shared<AudioClip>();
    if (!samples.empty()) samples.push_back(loop ? samples.front() : 0.0f);
    clip->samples = std::move(samples);
    clip->loop = loop;
    return clip;
}

}  // namespace zr
