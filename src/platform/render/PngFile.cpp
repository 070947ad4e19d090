/*
 * Checks an RGBA8 image, forces a copy of it opaque and hands that to stb_image_write; both ways
 * of failing are logged and return false.
 */
#include "platform/render/PngFile.h"

#include <stb_image_write.h>

#include "platform/log/Log.h"

namespace zr {

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // The sides are widened before multiplying so the product cannot overflow int; a 2 x 2 image
    // must hold exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        LogError("screenshot {}: no image to write ({}x{})", path, width, height);
        return false;
    }
    // The window's alpha channel means nothing on screen; keep the file opaque.
    std::vector<std::uint8_t> opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        LogError("screenshot {}: cannot write the file", path);
        return false;
    }
    return true;
}

}  // namespace zr
