/*
 * Turns a UTF-8 string into positioned glyph quads inside a rectangle with y pointing up.
 * LayoutText decodes the string to code points, breaks them into lines at one size or at
 * successively smaller ones for best fit, drops lines that overflow when truncating, then aligns
 * and places the rest. Shaper serves both measuring and placing, and its kerning rule has to match
 * the placing loop. The working vectors are kept per thread and overwritten by each call.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace zr {

namespace {

constexpr float kFitSlack = 0.01f;

// Half-open range of code point indices. The blank or newline that ended the line is in neither
// the range nor the width.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

// Holds references only, so the font and the code points must outlive it.
class Shaper {
  public:
    Shaper(const Font& font, const std::vector<char32_t>& text, float scale)
        : font_(font), text_(text), scale_(scale) {}

    // Kerning looks at the previous character except at a line start, so the same character can
    // have another advance once a break moves it to the front.
    float Advance(std::size_t i, std::size_t lineStart) const {
        float advance = font_.Glyph(text_[i]).advance * scale_;
        if (i > lineStart) advance += font_.Kerning(text_[i - 1], text_[i]) * scale_;
        return advance;
    }
    float Measure(std::size_t begin, std::size_t end) const {
        float width = 0.0f;
        for (std::size_t i = begin; i < end; ++i)
            width += Advance(i, begin);
        return width;
    }

    // Greedy lines: break at the last blank that keeps the line inside maxWidth, or inside a
    // word that is wider than the whole line.
    void BreakLines(bool wrap, float maxWidth, std::vector<Line>& lines) const {
        // With advances of 10 and a maxWidth of 35, "ab cd" overflows at c (30 + 10), so the line
        // "ab" of width 20 is pushed and c restarts at x = 0.
        lines.clear();
        std::size_t lineStart = 0;
        std::size_t lastSpace = kNone;
        float widthAtSpace = 0.0f;
        float x = 0.0f;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char32_t c = text_[i];
            if (c == U'\n') {
                lines.push_back({lineStart, i, x});
                lineStart = i + 1;
                x = 0.0f;
                lastSpace = kNone;
                continue;
            }
            float advance = Advance(i, lineStart);
            // Blanks never cause a break; they may hang past the edge. Requiring i > lineStart
            // leaves at least one character on each wrapped line, even when the width is zero.
            if (wrap && c != U' ' && i > lineStart && x + advance > maxWidth + kFitSlack) {
                if (lastSpace != kNone) {
                    lines.push_back({lineStart, lastSpace, widthAtSpace});
                    lineStart = lastSpace + 1;
                    lastSpace = kNone;
                    // The characters already passed since the blank move to the new line and are
                    // measured again from its start.
                    x = Measure(lineStart, i);
                    advance = Advance(i, lineStart);
                }
                // Reached with no blank to break at, or when the part carried over is still too
                // wide with this character: the word itself is split before i.
                if (i > lineStart && x + advance > maxWidth + kFitSlack) {
                    lines.push_back({lineStart, i, x});
                    lineStart = i;
                    x = 0.0f;
                    advance = Advance(i, lineStart);
                }
            }
            if (c == U' ') {
                lastSpace = i;
                // Taken before the blank's own advance is added, so a line broken here is aligned
                // without it.
                widthAtSpace = x;
            }
            x += advance;
        }
        // Pushed even when empty, so there is always at least one line and lines.size() - 1 in
        // MeasureAt cannot wrap around.
        lines.push_back({lineStart, text_.size(), x});
    }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const Font& font_;
    const std::vector<char32_t>& text_;
    float scale_;
};

void Decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t offset = 0; offset < text.size();) {
        char32_t c = DecodeUtf8(text, offset);
        // Dropping the carriage return makes "\r\n" a single line break.
        if (c == U'\r') continue;
        if (c == U'\t') c = U' ';
        if (c < 32 && c != U'\n') continue;
        out.push_back(c);
    }
}

// Room kept between layouts: a text that changes every frame allocates nothing.
struct Scratch {
    std::vector<char32_t> codepoints;
    std::vector<Line> lines;
};
thread_local Scratch scratch;

struct Measured {
    float lineHeight = 0.0f;
    float firstLineHeight = 0.0f;
    bool fits = true;
};

// Breaks `text` into `lines` at `size`.
Measured MeasureAt(const Font& font, const std::vector<char32_t>& text, const Rect& rect,
                   const TextSettings& settings, int size, std::vector<Line>& lines) {
    // Font metrics are in pixels at the base size: size 20 on a base of 40 scales them by 0.5.
    const float scale = static_cast<float>(size) / font.BasePixelSize();
    Shaper shaper(font, text, scale);
    Measured m;
    shaper.BreakLines(settings.horizontalOverflow == HorizontalWrapMode::Wrap, rect.width, lines);
    m.firstLineHeight = (font.Ascent() - font.Descent()) * scale;
    m.lineHeight = font.LineHeight() * scale * settings.lineSpacing;
    const float height = m.firstLineHeight + static_cast<float>(lines.size() - 1) * m.lineHeight;
    m.fits = height <= rect.height + kFitSlack;
    // Checked without wrapping too, so best fit also shrinks text whose horizontal overflow is
    // allowed.
    for (const Line& line : lines) {
        if (line.width > rect.width + kFitSlack) m.fits = false;
    }
    return m;
}

}  // namespace

// Needs offset < text.size() and always moves it forward, so decoding loops end. Bytes C3 A9 give
// (0x03 << 6) | 0x29 = 0xE9.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++offset;
        return U'\uFFFD';
    }
    // A sequence cut off by the end of the text consumes the rest and yields one replacement
    // character.
    if (offset + static_cast<std::size_t>(extra) >= text.size()) {
        offset = text.size();
        return U'\uFFFD';
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(offset + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Stops on the offending byte, not after it, so that byte is decoded afresh as a
            // possible lead.
            offset += static_cast<std::size_t>(i);
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3F);
    }
    offset += static_cast<std::size_t>(extra) + 1;
    return value;
}

TextLayout LayoutText(const Font& font, std::string_view text, const Rect& rect,
                      const TextSettings& settings) {
    TextLayout layout;
    LayoutText(font, text, rect, settings, layout);
    return layout;
}

void LayoutText(const Font& font, std::string_view text, const Rect& rect,
                const TextSettings& settings, TextLayout& layout) {
    // The caller's object may hold an earlier result; clear() keeps the capacity of its quads for
    // reuse.
    layout.quads.clear();
    layout.fontSizeUsed = 0;
    layout.lineCount = 0;
    layout.extent = glm::vec2(0.0f);
    layout.fits = true;
    std::vector<char32_t>& codepoints = scratch.codepoints;
    std::vector<Line>& lines = scratch.lines;
    Decode(text, codepoints);
    int size = settings.fontSize;
    Measured measured;
    if (settings.bestFit) {
        const int lo = std::max(1, settings.minSize);
        const int hi = std::max(lo, settings.maxSize);
        size = lo;
        // Tries whole sizes from the largest down and breaks the lines anew for each. As hi >= lo,
        // at least one is measured; if none fits, lo is used and fits stays false.
        for (int candidate = hi; candidate >= lo; --candidate) {
            measured = MeasureAt(font, codepoints, rect, settings, candidate, lines);
            if (measured.fits) {
                size = candidate;
                break;
            }
        }
        if (!measured.fits) measured = MeasureAt(font, codepoints, rect, settings, size, lines);
    } else {
        // Nothing can be drawn at such a size, so only a text without code points counts as
        // fitting.
        if (size <= 0) {
            layout.fontSizeUsed = size;
            layout.fits = codepoints.empty();
            return;
        }
        measured = MeasureAt(font, codepoints, rect, settings, size, lines);
    }
    layout.fontSizeUsed = size;
    layout.fits = measured.fits;

    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        std::size_t keep = 0;
        // Keeps only lines whose full height is inside: with a first line of 20, a step of 24 and
        // a height of 50, the bottoms at 20 and 44 pass and 68 does not. The fits flag was set
        // before this, so it still reports the cut.
        while (keep < lines.size() &&
               measured.firstLineHeight + static_cast<float>(keep) * measured.lineHeight <=
                   rect.height + kFitSlack) {
            ++keep;
        }
        lines.resize(keep);
    }
    layout.lineCount = static_cast<int>(lines.size());
    if (lines.empty()) return;

    const float scale = static_cast<float>(size) / font.BasePixelSize();
    // Computed again from the lines kept, so the vertical alignment ignores those cut.
    const float blockHeight =
        measured.firstLineHeight + static_cast<float>(lines.size() - 1) * measured.lineHeight;
    // Alignments are numbered row by row, three columns each: 5 gives column 2 and row 1,
    // right-aligned at middle height.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = rect.Max().y;
    if (row == 1) top = rect.Center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    Shaper shaper(font, codepoints, scale);
    float widest = 0.0f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.width);
        float x = rect.x;
        if (column == 1) x = rect.Center().x - line.width * 0.5f;
        if (column == 2) x = rect.Max().x - line.width;
        const float baseline =
            top - font.Ascent() * scale - static_cast<float>(l) * measured.lineHeight;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Same rule as Shaper::Advance; otherwise the drawn line would differ from the width
            // it was aligned with.
            if (i > line.begin) x += font.Kerning(codepoints[i - 1], codepoints[i]) * scale;
            const GlyphInfo& glyph = font.Glyph(codepoints[i]);
            // Glyphs without an area, such as a blank, need no quad but still move x.
            if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
                GlyphQuad quad;
                quad.min = {x + glyph.offset.x * scale, baseline + glyph.offset.y * scale};
                quad.max = quad.min + glyph.size * scale;
                // The v values are swapped: the quad's lower edge takes the glyph's uvMax.y.
                quad.uvMin = {glyph.uvMin.x, glyph.uvMax.y};
                quad.uvMax = {glyph.uvMax.x, glyph.uvMin.y};
                layout.quads.push_back(quad);
            }
            x += glyph.advance * scale;
        }
    }
    layout.extent = {widest, blockHeight};
}

}  // namespace zr
