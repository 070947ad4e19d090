#pragma once
// TextType: shared text styles.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class TextType : std::int32_t {
    none,
    t1,
    t2,
    t3,
    t4,
    b1,
};

template <>
struct EnumInfo<TextType> {
    static constexpr std::array<const char*, 6> names{"none", "t1", "t2", "t3", "t4", "b1"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(TextType value) {
    return EnumName(value);
}

}  // namespace zr
