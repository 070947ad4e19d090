#pragma once
// HapticTypes: device haptic kinds.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class HapticTypes : std::int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    None,
};

template <>
struct EnumInfo<HapticTypes> {
    static constexpr std::array<const char*, 8> names{"Selection",   "Success",     "Warning",
                                                      "Failure",     "LightImpact", "MediumImpact",
                                                      "HeavyImpact", "None"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(HapticTypes value) {
    return EnumName(value);
}

}  // namespace zr
