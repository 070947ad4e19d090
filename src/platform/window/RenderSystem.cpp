/*
 * Builds one draw list per frame, world first and UI after it, and passes it to the GL renderer.
 * Render refills the same list_, so LastDrawList and the instance counter show the latest build.
 */
#include "platform/window/RenderSystem.h"

#include "platform/core/FrameProfile.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace zr {

RenderSystem::RenderSystem(World& world, bool buildOnly) : world_(&world), buildOnly_(buildOnly) {
    FrameProfile* profile = world.profile;
    if (!profile) return;
    profile->AddCounter("draw calls", [this] {
        // A build-only run does not draw, so the renderer has no figures for it; the list's own
        // counts stand in.
        return static_cast<double>(buildOnly_ ? list_.DrawCallCount()
                                              : renderer_.Stats().drawCalls);
    });
    profile->AddCounter("triangles", [this] {
        return static_cast<double>(buildOnly_ ? list_.TriangleCount()
                                              : renderer_.Stats().triangles);
    });
    profile->AddCounter("instances",
                        [this] { return static_cast<double>(list_.instances.size()); });
}

bool RenderSystem::Initialize() {
    return renderer_.Initialize();
}

void RenderSystem::Shutdown() {
    renderer_.Shutdown();
}

void RenderSystem::BuildDrawList(DrawList& list) {
    const glm::vec2 size(viewport_);
    if (Camera* camera = Camera::Main(*world_)) {
        camera->pixelSize = size;
        worldBuilder_.Build(*world_, *camera, size, list);
    } else {
        // With no main camera there is no world build, so the list is emptied here; the last
        // frame's contents would otherwise stay under the UI.
        list.Clear();
        list.viewportSize = size;
    }
    uiBuilder_.Build(*world_, size, list);
}

void RenderSystem::Render() {
    if (!buildOnly_ && !renderer_.IsInitialized()) return;
    FrameProfile* profile = world_->profile;
    // Each mark follows the work it names.
    if (profile) profile->Mark(FramePhase::LateUpdate);
    BuildDrawList(list_);
    if (profile) profile->Mark(FramePhase::DrawLists);
    if (buildOnly_) return;
    renderer_.Draw(list_, viewport_);
    if (profile) profile->Mark(FramePhase::GlSubmit);
}

}  // namespace zr
