#pragma once
// ZombieModelSwitcher: a designer-time tool, never used during play: shows the one model of a
// zombie that matches its type (models listed by type value).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/ZombieTypes.h"

namespace zr {

class ZombieModelSwitcher : public Component {
  public:
    ZombieTypes zombieType = ZombieTypes::ManV1;
    std::vector<Ref<GameObject>> zombieModels;  // one per type, by type value

    // Only the model of zombieType is shown.
    void SetManuelZombieType();
    // zombieType := a random type, then shown as above.
    void SetRandomZombieType();
};

}  // namespace zr
