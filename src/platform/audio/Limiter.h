#pragma once
// Limiter: the master peak limiter. Each stereo frame is scaled so that neither channel exceeds
// the ceiling (instant attack); the gain then recovers towards 1 with the release time.

namespace zr {

class Limiter {
  public:
    // Ceiling as linear amplitude (0.944 = -0.5 dBFS); release in seconds.
    explicit Limiter(float ceiling = 0.944f, float releaseSeconds = 0.15f);
    // Limits `frames` interleaved stereo frames in place.
    void Process(float* samples, int frames);
    float Ceiling() const { return ceiling_; }
    float Gain() const { return gain_; }

  private:
    float ceiling_;
    float release_;  // per-sample recovery factor
    float gain_ = 1.0f;
};

}  // namespace zr
