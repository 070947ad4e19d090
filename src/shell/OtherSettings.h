#pragma once
// OtherSettings: an empty marker on the persistent shell object.

#include "platform/core/Component.h"

namespace zr {

class OtherSettings : public Component {};

}  // namespace zr
