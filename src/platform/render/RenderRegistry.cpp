/*
 * Keeps plain pointer lists of the enabled renderers, shadows and lights of a world. Renderers and
 * shadows remember their own index, so they leave without a search but the list order changes;
 * lights are searched for and keep their order. The registry itself is made on the first call to
 * Of.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace zr {

// Swap-remove with the slot kept in the component, so enabling and disabling are O(1).
template <class T>
void RenderRegistry::AddSlotted(std::vector<T*>& list, T& item) {
    // A slot of 0 or more means already listed, so adding twice is harmless.
    if (item.registrySlot_ >= 0) return;
    item.registrySlot_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RenderRegistry::RemoveSlotted(std::vector<T*>& list, T& item) {
    const int slot = item.registrySlot_;
    // The slot must also point back at this very item, or another entry would be removed.
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
    list[slot] = list.back();
    list[slot]->registrySlot_ = slot;
    list.pop_back();
    // Comes last: when the item is itself the last entry, the line that renumbers the moved entry
    // has just written its slot.
    item.registrySlot_ = -1;
}

RenderRegistry& RenderRegistry::Of(World& world) {
    if (auto* registry = world.FindSystem<RenderRegistry>()) return *registry;
    return world.AddSystem<RenderRegistry>();
}

RenderSettings& RenderSettings::Of(World& world) {
    return RenderRegistry::Of(world).settings;
}

void RenderRegistry::Add(MeshRenderer& renderer) {
    AddSlotted(renderers_, renderer);
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
    RemoveSlotted(renderers_, renderer);
}

void RenderRegistry::Add(BlobShadow& shadow) {
    AddSlotted(shadows_, shadow);
}

void RenderRegistry::Remove(BlobShadow& shadow) {
    RemoveSlotted(shadows_, shadow);
}

void RenderRegistry::Add(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end())
        lights_.push_back(&light);
}

void RenderRegistry::Remove(Light& light) {
    std::erase(lights_, &light);
}

}  // namespace zr
