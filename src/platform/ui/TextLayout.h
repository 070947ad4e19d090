#pragma once
// Text layout: turns a UTF-8 string into positioned glyph quads inside a rectangle, with
// alignment, line breaks ('\n'), word wrapping and best fit. Coordinates are the rectangle's
// space (y up); the font's atlas is sampled with the quads' uvs.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"

namespace zr {

class Font;

enum class TextAnchor : std::int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode : std::int32_t { Wrap, Overflow };
enum class VerticalWrapMode : std::int32_t { Truncate, Overflow };

struct TextSettings {
    int fontSize = 14;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool operator==(const TextSettings&) const = default;
};

struct GlyphQuad {
    glm::vec2 min;    // lower-left corner
    glm::vec2 max;    // upper-right corner
    glm::vec2 uvMin;  // atlas uv at `min` (v grows down the atlas: uvMin.y > uvMax.y)
    glm::vec2 uvMax;  // atlas uv at `max`
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // one per visible glyph (none for spaces)
    int fontSizeUsed = 0;
    int lineCount = 0;
    glm::vec2 extent{0.0f};  // width of the widest line, height of the lines
    bool fits = true;        // every line fits the rectangle at fontSizeUsed
};

// Lays out `text` in `rect`. With bestFit, tries sizes from maxSize down to minSize and keeps
// the first that fits (minSize when none does).
TextLayout LayoutText(const Font& font, std::string_view text, const Rect& rect,
                      const TextSettings& settings);
// The same into `out`, reusing its room.
void LayoutText(const Font& font, std::string_view text, const Rect& rect,
                const TextSettings& settings, TextLayout& out);
// Next code point of UTF-8 `text` at `offset` (advanced past it); U+FFFD for a bad byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset);

}  // namespace zr
