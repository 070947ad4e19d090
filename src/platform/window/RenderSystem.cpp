#include "platform/window/RenderSystem.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace zr {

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
        list.Clear();
        list.viewportSize = size;
    }
    uiBuilder_.Build(*world_, size, list);
}

void RenderSystem::Render() {
    if (!renderer_.IsInitialized()) return;
    BuildDrawList(list_);
    renderer_.Draw(list_, viewport_);
}

}  // namespace zr
