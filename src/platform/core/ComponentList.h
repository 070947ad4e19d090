#pragma once
// ComponentList<T>: the world's list of enabled T components on active objects. Components
// join in OnEnable and leave in OnDisable, so per-frame code walks this list instead of
// searching the scene. Order: the order they were enabled. Version() changes on every join
// and leave, so callers can keep derived data until it moves.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"

namespace zr {

template <class T>
class ComponentList final : public WorldSystem {
  public:
    // The world's list, added on first use.
    static ComponentList& Of(World& world) {
        if (auto* list = world.FindSystem<ComponentList>()) return *list;
        return world.AddSystem<ComponentList>();
    }

    void Add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) != items_.end()) return;
        items_.push_back(&item);
        ++version_;
    }
    void Remove(T& item) {
        auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) return;
        items_.erase(it);
        ++version_;
    }
    const std::vector<T*>& Items() const { return items_; }
    std::uint64_t Version() const { return version_; }

  private:
    std::vector<T*> items_;
    std::uint64_t version_ = 0;
};

}  // namespace zr
