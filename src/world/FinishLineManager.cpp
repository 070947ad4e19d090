/*
 * Forwards a contact with the finish line to the event bus.
 */
#include "world/FinishLineManager.h"

#include "tools/BusSystem.h"

namespace zr {

void FinishLineManager::Interact(Transform& /*player*/) {
    BusSystem::CallPlayerArriveFinishLine(playerPosSetter.Get());
}

}  // namespace zr
