#pragma once
// ZombieAnimations: zombie animation states.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class ZombieAnimations : std::int32_t {
    Idle,
    Scream,
    Walk,
    JumpToCar,
    Attack,
};

template <>
struct EnumInfo<ZombieAnimations> {
    static constexpr std::array<const char*, 5> names{"Idle", "Scream", "Walk", "JumpToCar",
                                                      "Attack"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(ZombieAnimations value) {
    return EnumName(value);
}

}  // namespace zr
