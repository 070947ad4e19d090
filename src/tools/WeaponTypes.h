#pragma once
// WeaponTypes: the roof weapons; the value selects the bullet pool.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class WeaponTypes : std::int32_t {
    Gun,
    MachineGun,
    RocketLauncher,
};

template <>
struct EnumInfo<WeaponTypes> {
    static constexpr std::array<const char*, 3> names{"Gun", "MachineGun", "RocketLauncher"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(WeaponTypes value) {
    return EnumName(value);
}

}  // namespace zr
