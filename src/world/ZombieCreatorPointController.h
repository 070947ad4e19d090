#pragma once
// ZombieCreatorPointController: one zombie spawn point of a level template, under a
// ZombieCreator. Disable it (or deactivate its object) to leave the spot empty.

#include "platform/core/Component.h"
#include "tools/ZombieTypes.h"

namespace zr {

class ZombieCreatorPointController : public Component {
  public:
    ZombieTypes ZombieType = ZombieTypes::ManV1;  // which pool the zombie comes from
    float GetNitroAmount = 0.35f;                 // nitro given when this zombie dies
};

}  // namespace zr
