#pragma once
// ObstacleTutorials: obstacle tutorials; the value indexes their panels and arrows.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class ObstacleTutorials : std::int32_t {
    KillZombieForEarnMoney,
    AvoidObstacles,
};

template <>
struct EnumInfo<ObstacleTutorials> {
    static constexpr std::array<const char*, 2> names{"KillZombieForEarnMoney", "AvoidObstacles"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(ObstacleTutorials value) {
    return EnumName(value);
}

}  // namespace zr
