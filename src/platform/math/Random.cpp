/*
 * Draws all numbers from one shared engine, created and clock-seeded on first use. Distributions
 * are built for each call, so the engine holds the only lasting state and reseeding restarts the
 * sequence.
 */
#include "platform/math/Random.h"

#include <chrono>
#include <random>

namespace zr {

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

void Random::SeedFromClock() {
    Engine().seed(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
}

}  // namespace zr
