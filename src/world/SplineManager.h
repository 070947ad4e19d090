#pragma once
// SplineManager: marks the object that holds a level's spline paths. No fields, no behaviour.

#include "platform/core/Component.h"

namespace zr {

class SplineManager : public Component {};

}  // namespace zr
