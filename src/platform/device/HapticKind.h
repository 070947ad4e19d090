#pragma once
// HapticKind: the device haptics the engine can play. What each feels like (duration,
// strength, pattern) is up to the backend.

#include <cstdint>

namespace zr {

enum class HapticKind : std::int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

// "LightImpact" and so on, for logs.
const char* HapticKindName(HapticKind kind);

}  // namespace zr
