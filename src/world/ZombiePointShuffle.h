#pragma once
// ZombiePointShuffle: a designer-time tool for building levels, never used during play: gives
// every spawn point below it a random zombie type.

#include "platform/core/Component.h"
#include "tools/ZombieTypes.h"

namespace zr {

class ZombiePointShuffle : public Component {
  public:
    // Every ZombieCreatorPointController below (inactive ones included) gets its own draw.
    void RandomizeChildZombieTypes();
    // A uniformly drawn zombie type (an integer from [0, 9)).
    static ZombieTypes GetRandomZombieType();
};

}  // namespace zr
