#pragma once
// PowerUpgradeOrderTypes: the car part that a Power upgrade level shows next.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class PowerUpgradeOrderTypes : std::int32_t {
    None,
    Bumper,
    Armor,
    Weapon,
    Wheel,
};

template <>
struct EnumInfo<PowerUpgradeOrderTypes> {
    static constexpr std::array<const char*, 5> names{"None", "Bumper", "Armor", "Weapon", "Wheel"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(PowerUpgradeOrderTypes value) {
    return EnumName(value);
}

}  // namespace zr
