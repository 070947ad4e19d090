#pragma once
// LoadingStyle: what the loading screen shows: a plain coloured screen or a progress bar.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class LoadingStyle : std::int32_t { black, loadingScreen };

template <>
struct EnumInfo<LoadingStyle> {
    static constexpr std::array<const char*, 2> names{"black", "loadingScreen"};
};

}  // namespace zr
