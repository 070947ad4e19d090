#pragma once
// PanelType: the UI panels the panel manager switches.

#include <array>
#include <cstdint>

#include "tools/EnumInfo.h"

namespace zr {

enum class PanelType : std::int32_t {
    menu,
    game,
    win,
    lose,
    level,
    coins,
    settings,
    dev,
    upgrade,
    nitro,
    speedMeter,
    combo,
    tutorials,
    feedback,
};

template <>
struct EnumInfo<PanelType> {
    static constexpr std::array<const char*, 14> names{
        "menu", "game",    "win",   "lose",       "level", "coins",     "settings",
        "dev",  "upgrade", "nitro", "speedMeter", "combo", "tutorials", "feedback"};
};

// The value's name as declared ("?" outside the enumeration).
constexpr const char* ToString(PanelType value) {
    return EnumName(value);
}

}  // namespace zr
