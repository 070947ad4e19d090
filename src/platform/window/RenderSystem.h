#pragma once
// RenderSystem: draws the world each frame (its Render hook) through the GL backend. Added
// only by the windowed frontend, so headless worlds never touch GL. The main camera's
// pixelSize follows the viewport. Shutdown frees the GPU objects while the context still
// lives; after it, Render draws nothing (the world may outlive the window).
// Build-only (headless --profile): the draw lists are built every frame and never drawn, so
// their cost shows in the profile of a run without GL.

#include <glm/vec2.hpp>

#include "platform/core/WorldSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/GlRenderer.h"
#include "platform/window/UiDrawListBuilder.h"

namespace zr {

class World;

class RenderSystem final : public WorldSystem {
  public:
    explicit RenderSystem(World& world, bool buildOnly = false);

    // Needs the GL context current; false (logged) when the backend cannot start.
    bool Initialize();
    void Shutdown();
    // Pixels of the framebuffer drawn into.
    void SetViewport(glm::ivec2 pixels) { viewport_ = pixels; }
    glm::ivec2 Viewport() const { return viewport_; }

    // Fills `list` with what the main camera sees plus the UI (no GL involved).
    void BuildDrawList(DrawList& list);
    void Render() override;

    const DrawList& LastDrawList() const { return list_; }
    const RenderStats& Stats() const { return renderer_.Stats(); }

  private:
    World* world_;
    GlRenderer renderer_;
    DrawListBuilder worldBuilder_;
    UiDrawListBuilder uiBuilder_;
    DrawList list_;
    glm::ivec2 viewport_{720, 1280};
    bool buildOnly_ = false;
};

}  // namespace zr
