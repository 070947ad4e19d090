#pragma once
// CarNitroController: the car's nitro. While nitro runs (`isUsingNitro`) the hit brake is
// ignored. The meter and its activation build on this flag.

#include "platform/core/Component.h"

namespace zr {

class CarNitroController : public Component {
  public:
    bool isUsingNitro = false;  // nitro is running
};

}  // namespace zr
