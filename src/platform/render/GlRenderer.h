#pragma once
// GlRenderer: the OpenGL 3.3 core backend (shaders kept to what GLES 3.0 also accepts). Turns
// a DrawList into draw calls on the current context's bound framebuffer. Meshes and textures
// are uploaded on first use and re-uploaded when their version changes; GPU copies of meshes
// and textures nobody holds any more are freed every few frames.
// Needs a current context from Initialize to Shutdown; GL state stays inside this file.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"

namespace zr {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int glErrors = 0;  // errors seen since Initialize
};

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers; false (logged) when the context cannot.
    bool Initialize();
    // Frees every GL object; call while the context is still current. Safe to repeat.
    void Shutdown();
    bool IsInitialized() const { return state_ != nullptr; }

    // Draws the list into the bound framebuffer's `viewport` pixels (clears it first).
    void Draw(const DrawList& list, glm::ivec2 viewport);
    // The last Draw's counts.
    const RenderStats& Stats() const { return stats_; }

    // Reads the bound framebuffer as RGBA8 rows from the top; false on a GL error.
    static bool ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba);

  private:
    struct State;
    std::unique_ptr<State> state_;
    RenderStats stats_;
};

}  // namespace zr
