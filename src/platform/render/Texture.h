#pragma once
// Texture: an RGBA8 image, or a one-byte coverage mask (font atlases), kept on the CPU
// (procedural textures are made in code) unless released after the upload; the renderer
// uploads it on first use and again whenever `version` changes. Shaders read a coverage
// mask's byte from the red channel.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"

namespace zr {

enum class TextureFormat { Rgba8, R8 };

class Texture {
  public:
    Texture() = default;
    Texture(int width, int height, const Color& fill = Color::White());

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    // Row-major from the top row, four bytes per pixel (one for R8).
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Out-of-range pixels are ignored (set) or read as clear (get). An R8 pixel keeps the
    // colour's alpha and reads back as white with that alpha.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Replaces the image; `bytes` must hold width * height pixels of `format` (else the call is
    // ignored).
    void SetPixels(int width, int height, std::vector<std::uint8_t> bytes,
                   TextureFormat format = TextureFormat::Rgba8);

    // Set by the owner of a texture that nothing reads on the CPU once drawn and that is not
    // changed afterwards (a font's atlas): the renderer frees the pixels once they are on the
    // GPU (ReleasePixels). The size and format stay; a released texture's pixels read as clear
    // and setting them does nothing.
    bool releaseAfterUpload = false;
    void ReleasePixels() const;

    bool filterLinear = true;
    bool mipmaps = false;  // for textures seen much smaller than they are (tiled ground)
    bool repeat = false;   // wrap (true) or clamp to the edge
    std::uint32_t version = 0;

    // A 1 x 1 white texture.
    static std::shared_ptr<Texture> White();
    // Soft round blob: opaque centre fading to clear at the rim (blob shadows, particles).
    static std::shared_ptr<Texture> RadialBlob(int size = 64, float hardness = 0.3f);
    // Two-colour checkerboard with `cells` squares per side (finish line, test scenes).
    static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b);

  private:
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    mutable std::vector<std::uint8_t> pixels_;  // mutable for ReleasePixels only
};

}  // namespace zr
