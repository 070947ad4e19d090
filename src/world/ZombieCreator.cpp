/*
 * Spawns a pooled zombie for each usable spawn point on the first frame, then hands the per-frame
 * work to sleep_. Start collects the points before it spawns anything, and Spawn turns a point's
 * type into an index within the pool group that zombiePoolIndex selects. A point that can't be
 * served is given up on its own, without stopping the others.
 */
#include "world/ZombieCreator.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "tools/Pooling.h"
#include "world/ZombieController.h"
#include "world/ZombieCreatorPointController.h"

namespace zr {

void ZombieCreator::Start() {
    for (ZombieCreatorPointController* point :
         GetGameObject().GetComponentsInChildren<ZombieCreatorPointController>(true)) {
        // The search returns inactive points too, so this test is what keeps switched-off spots
        // empty.
        if (point->IsActiveAndEnabled()) points.emplace_back(&point->GetTransform());
    }
    for (const Ref<Transform>& point : points) {
        if (Transform* place = point.Get()) Spawn(*place);
    }
}

void ZombieCreator::Update() {
    sleep_.Update(GetWorld());
}

void ZombieCreator::Spawn(Transform& point) {
    const auto* pc = point.GetGameObject().GetComponent<ZombieCreatorPointController>();
    if (!pc) return;
    const int type = static_cast<int>(pc->ZombieType);
    Pooling* pooling = Pooling::Instance();
    if (!pooling || zombiePoolIndex < 0 ||
        zombiePoolIndex >= static_cast<int>(pooling->PoolSettings.size())) {
        LogError("ZombieCreator \"{}\": no zombie pool group {}", GetGameObject().GetName(),
                 zombiePoolIndex);
        return;
    }
    auto& pools = pooling->PoolSettings[static_cast<std::size_t>(zombiePoolIndex)].PoolObjects;
    // The type's value is the pool's index: type 4 needs a group of at least 5 pools.
    if (type < 0 || type >= static_cast<int>(pools.size()) ||
        !pools[static_cast<std::size_t>(type)]) {
        LogError("ZombieCreator \"{}\": no pool for zombie type {} at \"{}\"",
                 GetGameObject().GetName(), ToString(pc->ZombieType),
                 point.GetGameObject().GetName());
        return;
    }
    GameObject* zombie = pools[static_cast<std::size_t>(type)]->GetItem();
    if (!zombie) return;  // the pool has logged why
    if (auto* controller = zombie->GetComponent<ZombieController>()) {
        controller->getNitroAmount = pc->GetNitroAmount;
        sleep_.Add(*controller);
    } else {
        LogWarning("ZombieCreator: pooled \"{}\" has no ZombieController", zombie->GetName());
    }
    // Placed before it is activated, so that it comes to life at the spawn point.
    zombie->GetTransform().SetPosition(point.Position());
    zombie->SetActive(true);
}

}  // namespace zr
