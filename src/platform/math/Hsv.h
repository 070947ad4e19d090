#pragma once
// HSV colour conversion.

#include "platform/math/Color.h"

namespace zr {

// Standard HSV to RGB: h, s, v in 0..1 (h wraps round), alpha 1. Results are not clamped, so
// v above 1 gives channels above 1.
Color HSVToRGB(float h, float s, float v);

}  // namespace zr
