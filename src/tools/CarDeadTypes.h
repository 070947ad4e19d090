#pragma once
// CarDeadTypes: why the car was wrecked.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class CarDeadTypes : std::int32_t {
    Stuck,
    Accident,
};

template <>
struct EnumInfo<CarDeadTypes> {
    static constexpr std::array<const char*, 2> names{"Stuck", "Accident"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(CarDeadTypes value) {
    return EnumName(value);
}

}  // namespace zr
