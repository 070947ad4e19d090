/*
 * Looks the controller up afresh on each call and passes the call on, answering null or doing
 * nothing when there is no controller.
 */
#include "world/ZombieControllerFinder.h"

#include "world/ZombieController.h"

namespace zr {

Transform* ZombieControllerFinder::ShotObject() {
    zr::ZombieController* zombie = GetZombieController();
    return zombie ? zombie->ShotObject() : nullptr;
}

Transform* ZombieControllerFinder::ShotAimPoint() {
    zr::ZombieController* zombie = GetZombieController();
    return zombie ? zombie->ShotAimPoint() : nullptr;
}

void ZombieControllerFinder::Shot() {
    if (zr::ZombieController* zombie = GetZombieController()) zombie->Shot();
}

}  // namespace zr
