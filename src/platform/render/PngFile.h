#pragma once
// PNG files for screenshots (stb_image_write).

#include <cstdint>
#include <string>
#include <vector>

namespace zr {

// Writes RGBA8 rows from the top as an opaque PNG; false (logged) when it cannot.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace zr
