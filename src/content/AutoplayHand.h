#pragma once
// AutoplayHand: the bot's human limits. A lane the bot plans reaches its finger only after a
// reaction delay, and the finger misses the lane by an error that drifts from one glance to the
// next. Both come from a random stream of the attempt's own (the bot's seed, the level and the
// attempt number), so a retry drives differently from the attempt before yet a run repeats
// exactly. Retries are steadier: by then the player knows the layout.
//
// No allocation after construction: the delay line is a fixed ring of planned lanes.

#include <array>
#include <cstdint>
#include <random>

namespace zr {

class AutoplayHand {
  public:
    // Longest reaction the ring holds, in frames.
    static constexpr int kMaxDelayFrames = 63;

    // Starts an attempt: draws its reaction time and forgets the lanes planned before.
    void BeginAttempt(std::uint32_t seed, int level, int attempt);
    // The lane to steer for this frame (same units as `planned`, clamped to +-limit), given the
    // lane planned now and the frame's length in seconds.
    float Aim(float planned, float limit, float dt);

    float ReactionSeconds() const { return reaction_; }
    // How far the error strays (its standard deviation, lateral units) on this attempt.
    float ErrorSpread() const { return spread_; }

  private:
    float Uniform() { return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f); }

    std::mt19937 random_;
    std::array<float, kMaxDelayFrames + 1> plans_{};
    int head_ = 0;
    int filled_ = 0;
    float reaction_ = 0.0f;
    float spread_ = 0.0f;
    float error_ = 0.0f;        // the finger's miss now
    float errorTarget_ = 0.0f;  // the miss it drifts towards
    float glance_ = 0.0f;       // seconds until the next drift
};

}  // namespace zr
