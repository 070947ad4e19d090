#pragma once
// ZombieTypes: zombie kinds; the value is also the index of the kind's pool.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class ZombieTypes : std::int32_t {
    ManV1,
    ManV2,
    GirlV1,
    GirlV2,
    GirlV3,
    FatV1,
    FatV2,
    FatV3,
    Police,
};

template <>
struct EnumInfo<ZombieTypes> {
    static constexpr std::array<const char*, 9> names{
        "ManV1", "ManV2", "GirlV1", "GirlV2", "GirlV3", "FatV1", "FatV2", "FatV3", "Police"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(ZombieTypes value) {
    return EnumName(value);
}

}  // namespace zr
