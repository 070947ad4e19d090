#pragma once
// Development: an empty marker on the persistent shell object.

#include "platform/core/Component.h"

namespace zr {

class Development : public Component {};

}  // namespace zr
