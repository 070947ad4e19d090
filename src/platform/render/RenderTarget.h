#pragma once
// RenderTarget: an off-screen framebuffer (RGBA8 colour, 24-bit depth) to draw into instead of
// the window, for benchmarks and captures. Needs a current GL context from Create to Destroy.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace zr {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the framebuffer; false (logged) when it is incomplete.
    bool Create(glm::ivec2 size);
    void Destroy();
    // Draws go here until Unbind (back to the window).
    void Bind() const;
    static void Unbind();
    glm::ivec2 Size() const { return size_; }
    // The colour buffer as RGBA8 rows from the top.
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;

  private:
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace zr
