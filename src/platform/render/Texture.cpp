/*
 * Stores an image as tightly packed bytes and makes a few simple ones in code. SetPixel and
 * GetPixel share one index formula whose step depends on the format. Each change to the pixels
 * raises the version, while releasing them does not, so a release never looks like new content to
 * upload.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace zr {

namespace {
// Clamps first, then rounds to nearest: 0.5 becomes 128 and anything above 1 becomes 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
std::size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::R8 ? 1 : 4;
}
}  // namespace

Texture::Texture(int width, int height, const Color& fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Four bytes each, as a new texture is Rgba8. Negative sizes were clamped to 0, which leaves
    // an empty image.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, fill);
    }
}

void Texture::SetPixel(int x, int y, const Color& color) {
    // The empty check is needed besides the range check: a released texture keeps its width and
    // height but has no bytes.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * BytesPerPixel(format_);
    ++version;
    if (format_ == TextureFormat::R8) {
        pixels_[i] = ToByte(color.a);
        return;
    }
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color::Clear();
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * BytesPerPixel(format_);
    if (format_ == TextureFormat::R8) return {1.0f, 1.0f, 1.0f, pixels_[i] / 255.0f};
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
            pixels_[i + 3] / 255.0f};
}

void Texture::ReleasePixels() const {
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    if (releaseAfterUpload) std::vector<std::uint8_t>().swap(pixels_);
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> bytes,
                        TextureFormat format) {
    if (width < 0 || height < 0 ||
        bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                            BytesPerPixel(format)) {
        // A size mismatch leaves the old image and its version as they were.
        return;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_ = std::move(bytes);
    ++version;
}

std::shared_ptr<Texture> Texture::White() {
    return std::make_shared<Texture>(1, 1, Color::White());
}

std::shared_ptr<Texture> Texture::RadialBlob(int size, float hardness) {
    auto texture = std::make_shared<Texture>(size, size, Color::Clear());
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half-pixel offset measures from the pixel's centre, so the blob is symmetric;
            // the rim lies at distance 1.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Fully opaque up to `hardness`, then falling linearly to 0 at the rim. With hardness
            // 0.3, a distance of 0.825 gives 0.25, which the next line eases to about 0.16.
            float a = d >= 1.0f ? 0.0f : 1.0f - std::max(d - hardness, 0.0f) / (1.0f - hardness);
            a = a * a * (3.0f - 2.0f * a);  // smoothstep for a soft rim
            texture->SetPixel(x, y, Color(1, 1, 1, a));
        }
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const Color& a, const Color& b) {
    auto texture = std::make_shared<Texture>(size, size);
    // Pixels per square, at least 1 so the divisions below are valid. Size 64 with 8 cells gives
    // 8, so pixel (8, 0) lies in square (1, 0), an odd sum, and gets `b`.
    const int cell = std::max(size / std::max(cells, 1), 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
    }
    // Nearest filtering keeps the edges between squares sharp when magnified.
    texture->filterLinear = false;
    texture->repeat = true;
    return texture;
}

}  // namespace zr
