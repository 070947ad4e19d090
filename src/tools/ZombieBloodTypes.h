#pragma once
// ZombieBloodTypes: which death effect a zombie plays (index into its effects).

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class ZombieBloodTypes : std::int32_t {
    Red,
    Green,
};

template <>
struct EnumInfo<ZombieBloodTypes> {
    static constexpr std::array<const char*, 2> names{"Red", "Green"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(ZombieBloodTypes value) {
    return EnumName(value);
}

}  // namespace zr
