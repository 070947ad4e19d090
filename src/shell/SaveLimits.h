#pragma once
// SaveLimits: the valid range of every saved field and the arithmetic that keeps counters in
// it. A record read from disk is clamped into range (each change named, for the log), and
// every sum or increment of a saved counter saturates at the range's ends instead of
// wrapping: an edited or ancient save never makes the game count past what it can show.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "shell/SaveData.h"

namespace zr {

class SaveLimits {
  public:
    static constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    // Levels won; the level to play (level + 1) must be countable too.
    static constexpr std::int32_t kMaxLevel = kIntMax - 1;
    // Part counters: the nitro flame for counter k is entry k + 1.
    static constexpr std::int32_t kMaxPartIndex = kIntMax - 1;
    static constexpr float kMaxNitroDuration = 3600.0f;     // seconds
    static constexpr float kMaxHitBrakeDuration = 3600.0f;  // seconds
    static constexpr float kMaxZombieCombo = 1000000.0f;    // bonus factor

    // a + b, held within lo..hi (a itself may lie outside; the result never does).
    static std::int32_t Add(std::int32_t a, std::int32_t b, std::int32_t lo = kIntMin,
                            std::int32_t hi = kIntMax);
    // a + b within lo..hi; not-a-number gives lo.
    static float Add(float a, float b, float lo, float hi);
    // Clamps every field of `record` into its range; one "field old -> new" text per change.
    static std::vector<std::string> Clamp(SaveData& record);
};

}  // namespace zr
