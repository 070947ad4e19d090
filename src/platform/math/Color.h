/*
 * Carries a colour as four floats that nothing here clamps, opaque black by default. Operations
 * return new values and leave their inputs alone, so calls can be chained.
 */
#pragma once
// Color: RGBA floats, usually in 0..1.

#include <glm/vec4.hpp>

namespace zr {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    // From a 0xRRGGBB value, as in the design notes (#4A4E57).
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // Each byte is shifted down, masked and divided by 255: 0x4A4E57 gives 74, 78 and 87, so
        // about 0.290, 0.306 and 0.341. Bits above the low 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    // Compares the floats exactly, so colours that differ only by rounding are unequal.
    bool operator==(const Color&) const = default;
};

// Component-wise linear interpolation, t unclamped.
constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace zr
