/*
 * Uses the type's numeric value as the index of the model to show; a random choice is stored
 * before it is shown.
 */
#include "world/ZombieModelSwitcher.h"

#include "tools/ExtensionsMethods.h"
#include "world/ZombiePointShuffle.h"

namespace zr {

void ZombieModelSwitcher::SetManuelZombieType() {
    ExtensionsMethods::ActivateAtIndex(zombieModels, static_cast<int>(zombieType));
}

void ZombieModelSwitcher::SetRandomZombieType() {
    zombieType = ZombiePointShuffle::GetRandomZombieType();
    SetManuelZombieType();
}

}  // namespace zr
