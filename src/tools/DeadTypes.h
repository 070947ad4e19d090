#pragma once
// DeadTypes: how a zombie died: shot by the weapon or rammed by the car.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class DeadTypes : std::int32_t {
    Gun,
    Car,
};

template <>
struct EnumInfo<DeadTypes> {
    static constexpr std::array<const char*, 2> names{"Gun", "Car"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(DeadTypes value) {
    return EnumName(value);
}

}  // namespace zr
