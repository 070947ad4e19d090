#pragma once
// PlayerCameraTypes: camera modes; the value is the index of the mode's virtual camera.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class PlayerCameraTypes : std::int32_t {
    Player,
    Menu,
    End,
};

template <>
struct EnumInfo<PlayerCameraTypes> {
    static constexpr std::array<const char*, 3> names{"Player", "Menu", "End"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(PlayerCameraTypes value) {
    return EnumName(value);
}

}  // namespace zr
