#pragma once
// UpgradeTypes: the three shop upgrades.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class UpgradeTypes : std::int32_t {
    Boost,
    Power,
    Income,
};

template <>
struct EnumInfo<UpgradeTypes> {
    static constexpr std::array<const char*, 3> names{"Boost", "Power", "Income"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(UpgradeTypes value) {
    return EnumName(value);
}

}  // namespace zr
