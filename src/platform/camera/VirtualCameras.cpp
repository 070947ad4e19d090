/*
 * Lists a world's candidate cameras, each with a rising number from when it was added. The live
 * one is found by a full scan per request, so a changed priority counts at the next call.
 */
#include "platform/camera/VirtualCameras.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"

namespace zr {

VirtualCameras& VirtualCameras::Of(World& world) {
    if (VirtualCameras* found = world.FindSystem<VirtualCameras>()) return *found;
    return world.AddSystem<VirtualCameras>();
}

void VirtualCameras::Add(VirtualCamera& camera) {
    // Dropping an earlier entry keeps the camera listed once, and its new number makes it the
    // latest among equals.
    Remove(camera);
    entries_.push_back({Ref<VirtualCamera>(camera), nextOrder_++});
}

void VirtualCameras::Remove(const VirtualCamera& camera) {
    // Entries whose camera is gone are swept out as well.
    std::erase_if(entries_,
                  [&camera](const Entry& e) { return !e.camera || e.camera.Get() == &camera; });
}

VirtualCamera* VirtualCameras::Live() const {
    const Entry* best = nullptr;
    for (const Entry& e : entries_) {
        if (!e.camera) continue;
        if (!best || e.camera->priority > best->camera->priority ||
            (e.camera->priority == best->camera->priority && e.order > best->order)) {
            best = &e;
        }
    }
    return best ? best->camera.Get() : nullptr;
}

}  // namespace zr
