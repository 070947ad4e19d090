#include "content/AutoplayHand.h"

#include <algorithm>
#include <cmath>

namespace zr {

namespace {
constexpr float kReactionMin = 0.16f;  // seconds, a quick player on a first try
constexpr float kReactionRange = 0.14f;
constexpr float kSpread = 0.45f;    // lateral units the finger strays (one deviation)
constexpr float kGlanceMin = 0.4f;  // seconds between drifts of the error
constexpr float kGlanceRange = 0.6f;
constexpr float kDriftTime = 0.35f;  // seconds the error takes to settle on a new miss

// The first try is the least steady; each retry knows the layout a little better.
float Care(int attempt) {
    return attempt <= 1 ? 1.0f : attempt == 2 ? 0.45f : 0.2f;
}
}  // namespace

void AutoplayHand::BeginAttempt(std::uint32_t seed, int level, int attempt) {
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(level),
                           static_cast<std::uint32_t>(attempt)};
    random_.seed(sequence);
    const float care = Care(attempt);
    reaction_ = (kReactionMin + kReactionRange * Uniform()) * care;
    spread_ = kSpread * care;
    error_ = 0.0f;
    errorTarget_ = 0.0f;
    glance_ = 0.0f;
    head_ = 0;
    filled_ = 0;
}

float AutoplayHand::Aim(float planned, float limit, float dt) {
    const int size = static_cast<int>(plans_.size());
    head_ = (head_ + 1) % size;
    plans_[static_cast<std::size_t>(head_)] = planned;
    filled_ = std::min(filled_ + 1, size);
    const float frame = std::max(dt, 1e-4f);
    const int delay = std::clamp(static_cast<int>(std::lround(reaction_ / frame)), 0,
                                 std::min(kMaxDelayFrames, filled_ - 1));
    const float seen = plans_[static_cast<std::size_t>((head_ - delay + size) % size)];

    glance_ -= dt;
    if (glance_ <= 0.0f) {
        glance_ = kGlanceMin + kGlanceRange * Uniform();
        // About normal (four uniforms), the same on every standard library.
        const float sum = Uniform() + Uniform() + Uniform() + Uniform();
        const float miss = (sum - 2.0f) * std::sqrt(3.0f) * spread_;
        errorTarget_ = std::clamp(miss, -2.5f * spread_, 2.5f * spread_);
    }
    error_ += (errorTarget_ - error_) * std::min(1.0f, dt / kDriftTime);
    return std::clamp(seen + error_, -limit, limit);
}

}  // namespace zr
