/*
 * Recycles copies of one prefab, moving them between a passive list and a map of active ones keyed
 * by instance ID. Setup must run first, since it stores the parent that new copies are created
 * under. GetItem takes from the passive list and grows it when empty, while PutItem and PutAll
 * bring copies back through Stow. Map nodes are recycled too, so handing out a copy can avoid an
 * allocation.
 */
#include "tools/Pool.h"

#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zr {

void Pool::Setup(Transform& poolParent) {
    parent = &poolParent;
    // A negative amount would become a huge size_t and break the reserve calls, so it counts as 0.
    const std::size_t capacity = PreloadAmount > 0 ? static_cast<std::size_t>(PreloadAmount) : 0;
    passiveItems = {};
    passiveItems.reserve(capacity);
    activeItems = {};
    spareNodes.nodes.clear();
    spareNodes.nodes.reserve(capacity);
    Warm(PreloadAmount);
}

void Pool::Warm(int capacity) {
    for (int i = 0; i < capacity; ++i) {
        CreatePassiveItem();
        // Its map node too, made now: handing the copy out for the first time allocates nothing.
        std::map<int, Ref<GameObject>> maker;
        // Key 0 is a placeholder; GetItem writes the real ID into the extracted node.
        maker.emplace(0, Ref<GameObject>());
        spareNodes.nodes.push_back(maker.extract(maker.begin()));
    }
}

void Pool::CreatePassiveItem() {
    Transform* home = parent.Get();
    if (!home) {
        LogError("Pool {}: no parent to create copies under", prefab.name);
        return;
    }
    GameObject& owner = home->GetGameObject();
    GameObject* copy =
        owner.GetWorld().Instantiate(prefab.name, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &owner);
    if (!copy) return;  // Instantiate has logged the unknown template
    copy->SetActive(false);
    passiveItems.emplace_back(copy);
}

GameObject* Pool::GetItem() {
    // Copies destroyed behind the pool's back are dropped, never handed out.
    auto dropDead = [this] {
        // Only the back is checked, since that is the entry taken next; dead entries deeper down
        // are dropped once they reach the back.
        while (!passiveItems.empty() && !passiveItems.back())
            passiveItems.pop_back();
    };
    dropDead();
    if (passiveItems.empty() && IncrementSize > 0) {
        Warm(IncrementSize);
        dropDead();
    }
    if (passiveItems.empty()) {
        LogError("Pool {}: no copy left and the pool cannot grow", prefab.name);
        return nullptr;
    }
    // The copy is still inactive here; activating it is left to the caller.
    GameObject* item = passiveItems.back().Get();
    passiveItems.pop_back();
    if (spareNodes.nodes.empty()) {
        activeItems[item->GetInstanceID()] = item;
    } else {
        auto node = std::move(spareNodes.nodes.back());
        spareNodes.nodes.pop_back();
        node.key() = item->GetInstanceID();
        node.mapped() = item;
        activeItems.insert(std::move(node));
    }
    return item;
}

bool Pool::PutItem(GameObject& go) {
    auto entry = activeItems.find(go.GetInstanceID());
    // Also rejects a second return of the same copy, which would otherwise be listed as passive
    // twice.
    if (entry == activeItems.end()) {
        LogError("object pool does not contain{}", go.GetName());
        return false;
    }
    // Extracted before Stow, so hooks run by the deactivation already find the copy gone from the
    // active map.
    spareNodes.nodes.push_back(activeItems.extract(entry));
    Stow(go);
    return true;
}

void Pool::PutAll() {
    // Moved out first: OnDisable hooks run while stowing and may call back into the pool.
    auto items = std::move(activeItems);
    // A moved-from map has unspecified contents; clearing makes it surely empty.
    activeItems.clear();
    for (auto& [id, item] : items) {
        if (GameObject* go = item.Get()) Stow(*go);
    }
}

void Pool::Stow(GameObject& go) {
    go.SetActive(false);
    if (Transform* home = parent.Get()) go.SetParent(&home->GetGameObject());
    passiveItems.emplace_back(&go);
}

}  // namespace zr
