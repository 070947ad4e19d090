#pragma once
// FeedbackTypes: collect-feedback tiers; the value indexes the feedback displays.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class FeedbackTypes : std::int32_t {
    Low,
    Middle,
    High,
    VeryHigh,
};

template <>
struct EnumInfo<FeedbackTypes> {
    static constexpr std::array<const char*, 4> names{"Low", "Middle", "High", "VeryHigh"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(FeedbackTypes value) {
    return EnumName(value);
}

}  // namespace zr
