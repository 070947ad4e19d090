/*
 * Gives each haptic kind a fixed name; the names are string literals, so the caller never frees
 * them.
 */
#include "platform/device/HapticKind.h"

namespace zr {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

}  // namespace zr
