#pragma once
// Font: a TrueType font baked into a single-channel atlas at a base pixel size (stb_truetype).
// Metrics are base-size pixels, y up from the baseline; layouts scale them to the text size.
// The atlas covers printable ASCII, Latin-1 and Latin Extended-A; the kerning of those glyphs
// is read once at load, so the font file is not kept. A font that failed to load logs an
// error and answers zero-size glyphs, so texts still lay out.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zr {

class Texture;

struct GlyphInfo {
    float advance = 0.0f;    // pen advance
    glm::vec2 offset{0.0f};  // lower-left corner of the bitmap from the pen on the baseline
    glm::vec2 size{0.0f};    // bitmap size
    glm::vec2 uvMin{0.0f};   // atlas uv of the bitmap's upper-left corner
    glm::vec2 uvMax{0.0f};   // atlas uv of the bitmap's lower-right corner
};

class Font {
  public:
    static constexpr float kDefaultBasePixelSize = 48.0f;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads and bakes the file; false (and an error line) when it cannot.
    bool Load(const std::string& path, float basePixelSize = kDefaultBasePixelSize);
    bool IsLoaded() const { return loaded_; }
    const std::string& Path() const { return path_; }
    float BasePixelSize() const { return baseSize_; }
    // Base-size pixels: ascent above the baseline, descent below it (negative), line gap.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }
    // The glyph; '?' for a code point outside the atlas, a zero glyph when not loaded.
    const GlyphInfo& Glyph(char32_t codepoint) const;
    // Extra advance between two code points (base-size pixels); 0 outside the atlas.
    float Kerning(char32_t left, char32_t right) const;

    // Atlas: one byte of coverage per texel, row 0 at the top (uv v = 0). The texture itself
    // is what the renderer draws text with (one copy, its pixels freed once uploaded); null
    // when not loaded.
    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& AtlasPixels() const;
    const std::shared_ptr<const Texture>& Atlas() const { return atlas_; }
    // Changes on every (re)load, so a renderer knows when to upload the atlas again.
    int Version() const { return version_; }

  private:
    static std::uint64_t PairKey(char32_t left, char32_t right) {
        return (static_cast<std::uint64_t>(left) << 32) | right;
    }

    std::unordered_map<char32_t, GlyphInfo> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;  // non-zero pairs only
    std::shared_ptr<const Texture> atlas_;
    std::string path_;
    GlyphInfo empty_;
    float baseSize_ = kDefaultBasePixelSize;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    int version_ = 0;
    bool loaded_ = false;
};

}  // namespace zr
