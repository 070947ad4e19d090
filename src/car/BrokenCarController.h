#pragma once
// BrokenCarController: dresses the wreck like the intact car, from the saved armor and wheel
// indices, once on its first frame (the save record must be loaded by then).

#include <vector>

#include "car/BrokenWheels.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class BrokenCarController : public Component {
  public:
    std::vector<Ref<GameObject>> armors;     // armor pieces of the wreck, in upgrade order
    std::vector<BrokenWheels> brokenWheels;  // one per wheel variant, by saved wheel index

    // Shows armors[0..armor index] (pieces above are left as they are), hides every wheel
    // variant, then shows the saved one. A saved wheel index without a variant shows none and
    // logs a warning.
    void SetBrokenCar();

    void Start() override { SetBrokenCar(); }
};

}  // namespace zr
