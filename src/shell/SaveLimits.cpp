/*
 * Holds saved numbers in range with two tables, one for integer fields and one for float fields,
 * whose rows tie a member of SaveData to its limits. Clamp walks both, corrects the record in
 * place and returns one text per change, integers first. The Add overloads bound a single sum by
 * the limits passed in and do not consult the tables.
 */
#include "shell/SaveLimits.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace zr {
namespace {

// Both ends are inclusive, and lo must not exceed hi, as std::clamp requires.
struct IntRange {
    const char* field;
    std::int32_t SaveData::*member;
    std::int32_t lo;
    std::int32_t hi;
};

struct FloatRange {
    const char* field;
    float SaveData::*member;
    float lo;
    float hi;
    float fallback;  // for a value that is not a number
};

// The balance may take every int32 value (the developer panel can lower it below 0).
constexpr IntRange kIntRanges[] = {
    {"levelStarts", &SaveData::levelStarts, 0, SaveLimits::kIntMax},
    {"level", &SaveData::level, 0, SaveLimits::kMaxLevel},
    {"environmentIndex", &SaveData::environmentIndex, 0, SaveLimits::kIntMax},
    {"carIndex", &SaveData::carIndex, 0, SaveLimits::kIntMax},
    {"boostUpgradeIndex", &SaveData::boostUpgradeIndex, 1, SaveLimits::kIntMax},
    {"powerUpgradeIndex", &SaveData::powerUpgradeIndex, 1, SaveLimits::kIntMax},
    {"incomeUpgradeIndex", &SaveData::incomeUpgradeIndex, 1, SaveLimits::kIntMax},
    {"incomeAmount", &SaveData::incomeAmount, 0, SaveLimits::kIntMax},
    {"carBoostIndex", &SaveData::carBoostIndex, -1, SaveLimits::kMaxPartIndex},
    {"carBumperIndex", &SaveData::carBumperIndex, -1, SaveLimits::kMaxPartIndex},
    {"carArmorIndex", &SaveData::carArmorIndex, -1, SaveLimits::kMaxPartIndex},
    {"carWeaponIndex", &SaveData::carWeaponIndex, -1, SaveLimits::kMaxPartIndex},
    {"carWheelIndex", &SaveData::carWheelIndex, 0, SaveLimits::kMaxPartIndex},
    {"deathZombie", &SaveData::deathZombie, 0, SaveLimits::kIntMax},
    {"upgradeTutorialIndex", &SaveData::upgradeTutorialIndex, 0, SaveLimits::kIntMax},
};

// A fallback is stored without being clamped, so it must lie within its own row's range.
constexpr FloatRange kFloatRanges[] = {
    {"nitroDuration", &SaveData::nitroDuration, 0.0f, SaveLimits::kMaxNitroDuration, 2.0f},
    {"hitBrakeDuration", &SaveData::hitBrakeDuration, 0.0f, SaveLimits::kMaxHitBrakeDuration,
     0.35f},
    {"zombieCombo", &SaveData::zombieCombo, 0.0f, SaveLimits::kMaxZombieCombo, 0.0f},
};

}  // namespace

std::int32_t SaveLimits::Add(std::int32_t a, std::int32_t b, std::int32_t lo, std::int32_t hi) {
    // Added in 64 bits so the sum cannot overflow before it is clamped: kIntMax + 1 gives
    // 2147483648 here, then 2147483647 with the default hi.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, lo, hi));
}

float SaveLimits::Add(float a, float b, float lo, float hi) {
    const float sum = a + b;
    // An infinite sum clamps to one of the ends, but std::clamp would let a NaN through, such as
    // infinity minus infinity.
    return std::isnan(sum) ? lo : std::clamp(sum, lo, hi);
}

std::vector<std::string> SaveLimits::Clamp(SaveData& record) {
    std::vector<std::string> changes;
    for (const IntRange& r : kIntRanges) {
        std::int32_t& value = record.*r.member;
        const std::int32_t clamped = std::clamp(value, r.lo, r.hi);
        if (clamped == value) continue;
        // The text is made before the assignment because value refers to the field itself. A
        // carBoostIndex of -5 gives "carBoostIndex -5 -> -1".
        changes.push_back(fmt::format("{} {} -> {}", r.field, value, clamped));
        value = clamped;
    }
    for (const FloatRange& r : kFloatRanges) {
        float& value = record.*r.member;
        // For nitroDuration, 5000 becomes 3600, -1 becomes 0 and NaN becomes 2.
        const float clamped = std::isnan(value) ? r.fallback : std::clamp(value, r.lo, r.hi);
        // NaN compares unequal to everything, so a replaced NaN is always reported.
        if (clamped == value) continue;
        changes.push_back(fmt::format("{} {} -> {}", r.field, value, clamped));
        value = clamped;
    }
    return changes;
}

}  // namespace zr
