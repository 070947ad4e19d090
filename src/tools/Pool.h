#pragma once
// Pool: prepared, inactive copies of one template, handed out and taken back instead of
// being built during play. The designer values are copied as an asset; Setup then builds the
// run-time state. A copy is either passive (inactive, child of `parent`) or active (handed
// out), never both. Pools never shrink.

#include <map>
#include <vector>

#include "platform/core/PrefabRegistry.h"
#include "platform/core/Ref.h"

namespace zr {

class GameObject;
class Transform;

class Pool {
  public:
    // Designer-set.
    Prefab prefab;          // the template copied
    int PreloadAmount = 5;  // copies made by Setup
    int IncrementSize = 5;  // copies added when the pool runs dry (<= 0: never grows)

    // Run-time state (read it, do not change it).
    // By instance id, ordered: PutAll stows them in one order on every run (replays hold).
    std::map<int, Ref<GameObject>> activeItems;
    std::vector<Ref<GameObject>> passiveItems;  // a stack: back is the top
    Ref<Transform> parent;
    // Map nodes made with each copy or taken back, reused by GetItem: handing out a bullet
    // allocates nothing.
    // A copied pool starts without any.
    struct SpareNodes {
        std::vector<std::map<int, Ref<GameObject>>::node_type> nodes;
        SpareNodes() = default;
        SpareNodes(const SpareNodes&) {}
        SpareNodes& operator=(const SpareNodes&) { return *this; }
    };
    SpareNodes spareNodes;

    // Empties both containers, sets `parent` and makes PreloadAmount passive copies.
    void Setup(Transform& poolParent);
    // Makes `capacity` more passive copies.
    void Warm(int capacity);
    // Copies the template at the origin under `parent`, deactivates it and pushes it.
    void CreatePassiveItem();
    // Pops the most recently created or returned copy (growing by IncrementSize when empty)
    // and returns it still inactive. Null, with an error line, when the pool is dry and
    // cannot grow (or the template cannot be built).
    GameObject* GetItem();
    // Takes a handed-out copy back: deactivated, under `parent`, on top of the stack.
    // An object this pool did not hand out logs "object pool does not contain" + its name,
    // changes nothing and returns false.
    bool PutItem(GameObject& go);
    // Takes every handed-out copy back.
    void PutAll();

  private:
    void Stow(GameObject& go);
};

}  // namespace zr
