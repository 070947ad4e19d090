#pragma once
// BuildType: a release build hides development-only objects.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class BuildType : std::int32_t { release, development };

template <>
struct EnumInfo<BuildType> {
    static constexpr std::array<const char*, 2> names{"release", "development"};
};

}  // namespace zr
