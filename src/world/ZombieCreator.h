#pragma once
// ZombieCreator: fills a level template's spawn points. On its first frame it gathers the
// active, enabled ZombieCreatorPointControllers below it in hierarchy order, then for each takes
// a zombie of the point's type from the zombie pools, gives it the point's nitro value and
// position, and activates it. The zombies are never given back. Each frame the zombies out of
// sight sleep and the corpses the car has left behind freeze (ZombieSleep).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/ZombieSleep.h"

namespace zr {

class ZombieCreator : public Component {
  public:
    std::vector<Ref<Transform>> points;  // filled on the first frame
    int zombiePoolIndex = 1;             // the zombie pool group of the pool registry

    void Start() override;
    void Update() override;

  private:
    void Spawn(Transform& point);

    ZombieSleep sleep_;
};

}  // namespace zr
