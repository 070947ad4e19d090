#pragma once
// ObstacleTypes: obstacle kinds: static ones wreck the car, breakable ones break apart.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class ObstacleTypes : std::int32_t {
    Static,
    Breakable,
};

template <>
struct EnumInfo<ObstacleTypes> {
    static constexpr std::array<const char*, 2> names{"Static", "Breakable"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(ObstacleTypes value) {
    return EnumName(value);
}

}  // namespace zr
