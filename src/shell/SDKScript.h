#pragma once
// SDKScript: an empty marker on the persistent shell object.

#include "platform/core/Component.h"

namespace zr {

class SDKScript : public Component {};

}  // namespace zr
