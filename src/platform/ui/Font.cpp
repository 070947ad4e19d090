/*
 * Bakes a font file into a glyph atlas with stb_truetype and then answers glyph and kerning
 * lookups from hash maps. Load first clears the previous state, then reads the metrics, packs the
 * glyphs, builds the texture and collects the kerning. The loaded flag is set last, so a Load that
 * stops early leaves the font unloaded. The lookups never touch the file again.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace zr {

namespace {

// A run of consecutive code points: {32, 95} is 32 to 126 and {160, 224} is 160 to 383.
struct CodeRange {
    int first;
    int count;
};
// Printable ASCII, Latin-1 letters and signs, Latin Extended-A.
constexpr CodeRange kRanges[] = {{32, 95}, {160, 224}};

// Versions are unique across fonts, so a renderer or a layout cache keyed on them never
// mistakes a reloaded font for an older one.
int NextVersion() {
    // The first value handed out is 1, which keeps 0 for a font on which Load was never called.
    static int next = 0;
    return ++next;
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::string& path, float basePixelSize) {
    // Taken before anything can fail, so a failed reload also changes the version and caches drop
    // the old glyphs.
    version_ = NextVersion();
    path_ = path;
    baseSize_ = basePixelSize > 0.0f ? basePixelSize : kDefaultBasePixelSize;
    loaded_ = false;
    glyphs_.clear();
    kerning_.clear();
    atlas_.reset();
    atlasWidth_ = atlasHeight_ = 0;
    ascent_ = descent_ = lineGap_ = 0.0f;

    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogError("Font: cannot read font file {}", path);
        return false;
    }
    // Only while loading: what is kept afterwards is the atlas, the metrics and the kerning.
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    // stb_truetype keeps a pointer into the file bytes instead of copying them, so data must
    // outlive the last use of info, in the kerning loop.
    stbtt_fontinfo info{};
    // An empty file gets offset -1 without calling the library, and so ends in the same error as a
    // file of another format.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        LogError("Font: {} is not a TrueType font", path);
        return false;
    }
    // This scale makes ascent minus descent equal baseSize_, so LineHeight() comes to baseSize_
    // plus the line gap. Font units times scale are base-size pixels, here and for the kerning.
    const float scale = stbtt_ScaleForPixelHeight(&info, baseSize_);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(lineGap) * scale;

    std::vector<stbtt_packedchar> packed[std::size(kRanges)];
    stbtt_pack_range ranges[std::size(kRanges)];
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        // Sized before data() is taken below: the pack ranges hold raw pointers into these
        // vectors, which must not reallocate until packing is done.
        packed[i].resize(static_cast<std::size_t>(kRanges[i].count));
        ranges[i] = {};
        ranges[i].font_size = baseSize_;
        ranges[i].first_unicode_codepoint_in_range = kRanges[i].first;
        ranges[i].num_chars = kRanges[i].count;
        ranges[i].chardata_for_range = packed[i].data();
    }
    // Grow the atlas until every glyph fits.
    const int width = 1024;
    bool packedAll = false;
    std::vector<std::uint8_t> coverage;
    // Tries heights 512, 1024, 2048 and 4096 at a fixed width. Each try starts again with a zeroed
    // buffer and a new pack context, so nothing remains of a failed smaller one.
    for (int height = 512; height <= 4096 && !packedAll; height *= 2) {
        coverage.assign(static_cast<std::size_t>(width * height), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, coverage.data(), width, height, 0, 1, nullptr)) break;
        // The result is zero as soon as one glyph finds no room, which sends the loop on to the
        // next height.
        packedAll = stbtt_PackFontRanges(&context, data.data(), 0, ranges,
                                         static_cast<int>(std::size(kRanges))) != 0;
        stbtt_PackEnd(&context);
        atlasWidth_ = width;
        atlasHeight_ = height;
    }
    if (!packedAll) {
        LogError("Font: glyphs of {} do not fit the atlas", path);
        atlasWidth_ = atlasHeight_ = 0;
        return false;
    }
    auto atlas = std::make_shared<Texture>();
    // The coverage buffer is moved into the texture, so it must not be read after this line.
    atlas->SetPixels(atlasWidth_, atlasHeight_, std::move(coverage), TextureFormat::R8);
    atlas->releaseAfterUpload = true;  // a reload makes a new texture
    atlas_ = std::move(atlas);

    const float w = static_cast<float>(atlasWidth_);
    const float h = static_cast<float>(atlasHeight_);
    for (std::size_t r = 0; r < std::size(kRanges); ++r) {
        for (int i = 0; i < kRanges[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            GlyphInfo glyph;
            glyph.advance = c.xadvance;
            // stb_truetype measures y downwards from the baseline, so the bottom edge yoff2 is
            // negated to get the lower-left corner with y up. With yoff -30 and yoff2 5 the offset
            // is -5 and the height 35.
            glyph.offset = {c.xoff, -c.yoff2};
            glyph.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
            glyph.uvMin = {static_cast<float>(c.x0) / w, static_cast<float>(c.y0) / h};
            glyph.uvMax = {static_cast<float>(c.x1) / w, static_cast<float>(c.y1) / h};
            glyphs_[static_cast<char32_t>(kRanges[r].first + i)] = glyph;
        }
    }

    // Every pair of atlas glyphs, looked up once (a few milliseconds): most are zero.
    std::vector<std::pair<char32_t, int>> indices;
    for (const CodeRange& range : kRanges) {
        for (int i = 0; i < range.count; ++i) {
            const int codepoint = range.first + i;
            // Glyph indices are resolved once per code point here, so the pair loop below, 319 x
            // 319 = 101761 steps, needs no character map search.
            indices.emplace_back(static_cast<char32_t>(codepoint),
                                 stbtt_FindGlyphIndex(&info, codepoint));
        }
    }
    for (const auto& [left, leftGlyph] : indices) {
        for (const auto& [right, rightGlyph] : indices) {
            const int advance = stbtt_GetGlyphKernAdvance(&info, leftGlyph, rightGlyph);
            // Zero pairs are left out because Kerning() already answers 0 for a missing key. The
            // order of the pair matters: left and right swapped make another key.
            if (advance != 0) kerning_[PairKey(left, right)] = static_cast<float>(advance) * scale;
        }
    }
    loaded_ = true;
    return true;
}

const std::vector<std::uint8_t>& Font::AtlasPixels() const {
    // A static empty vector gives the returned reference something lasting to point to when there
    // is no atlas.
    static const std::vector<std::uint8_t> kNone;
    return atlas_ ? atlas_->Pixels() : kNone;
}

const GlyphInfo& Font::Glyph(char32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    // '?' is code point 63, inside the first range, so a loaded font stops here at the latest; the
    // empty glyph is reached when the map has no entries.
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return it->second;
    return empty_;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const auto found = kerning_.find(PairKey(left, right));
    return found != kerning_.end() ? found->second : 0.0f;
}

}  // namespace zr
