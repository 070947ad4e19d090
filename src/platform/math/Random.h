#pragma once
// Random: the engine's seedable random source (main thread). Seeded from the clock at start;
// tests and autoplay seed it for repeatable runs.

#include <cstdint>

namespace zr {

class Random {
  public:
    static void Seed(std::uint32_t seed);
    static void SeedFromClock();
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float min, float max);
};

}  // namespace zr
