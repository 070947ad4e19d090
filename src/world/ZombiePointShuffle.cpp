/*
 * Overwrites the type of the spawn points below it, with a separate draw for each.
 */
#include "world/ZombiePointShuffle.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "world/ZombieCreatorPointController.h"

namespace zr {

void ZombiePointShuffle::RandomizeChildZombieTypes() {
    for (ZombieCreatorPointController* point :
         GetGameObject().GetComponentsInChildren<ZombieCreatorPointController>(true)) {
        point->ZombieType = GetRandomZombieType();
    }
}

ZombieTypes ZombiePointShuffle::GetRandomZombieType() {
    // The count is the excluded upper bound: nine types give 0 to 8.
    return static_cast<ZombieTypes>(Random::Range(0, EnumCount<ZombieTypes>()));
}

}  // namespace zr
