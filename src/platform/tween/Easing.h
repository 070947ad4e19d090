#pragma once
// Easing curves by name: Evaluate maps normalised time to eased progress.

#include <optional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace zr {

// Eased progress at t (clamped to [0, 1]); exactly 0 at t = 0 and 1 at t = 1. Back and Elastic
// overshoot in between. Unset means OutQuad. Flash eases swing to the end, back and to the end
// again (In / Out / InOut: the swings speed up, slow down, or both).
float Evaluate(Ease ease, float t);
// The enumeration name ("OutQuad"); "?" for a number outside the enumeration.
const char* EaseName(Ease ease);
// The ease with that exact name, or nothing.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace zr
