#pragma once
// BrokenWheels: the wheels of one wheel variant on the wreck.

#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace zr {

class GameObject;

struct BrokenWheels {
    std::string name;  // a label for designers
    std::vector<Ref<GameObject>> wheelsList;
};

}  // namespace zr
