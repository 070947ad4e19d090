#pragma once
// AdScript: the advert hooks on the persistent shell object. There is no advert provider, so
// it does nothing yet.

#include "platform/core/Component.h"

namespace zr {

class AdScript : public Component {};

}  // namespace zr
