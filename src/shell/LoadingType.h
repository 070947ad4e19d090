#pragma once
// LoadingType: how the loading scene loads the game scene: in one step after a fade to black,
// or in the background while the loading screen is up.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class LoadingType : std::int32_t { directly, async };

template <>
struct EnumInfo<LoadingType> {
    static constexpr std::array<const char*, 2> names{"directly", "async"};
};

}  // namespace zr
