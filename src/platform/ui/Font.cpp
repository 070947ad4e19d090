#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace zr {

namespace {

struct CodeRange {
    int first;
    int count;
};
// Printable ASCII, Latin-1 letters and signs, Latin Extended-A.
constexpr CodeRange kRanges[] = {{32, 95}, {160, 224}};

// Versions are unique across fonts, so a renderer or a layout cache keyed on them never
// mistakes a reloaded font for an older one.
int NextVersion() {
    static int next = 0;
    return ++next;
}

}  // namespace

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0.0f;
};

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::string& path, float basePixelSize) {
    version_ = NextVersion();
    path_ = path;
    baseSize_ = basePixelSize > 0.0f ? basePixelSize : kDefaultBasePixelSize;
    loaded_ = false;
    glyphs_.clear();
    atlas_.clear();
    atlasWidth_ = atlasHeight_ = 0;
    ascent_ = descent_ = lineGap_ = 0.0f;
    face_.reset();

    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogError("Font: cannot read font file {}", path);
        return false;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (face->data.empty() || offset < 0 ||
        !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        LogError("Font: {} is not a TrueType font", path);
        return false;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, baseSize_);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * face->scale;
    descent_ = static_cast<float>(descent) * face->scale;
    lineGap_ = static_cast<float>(lineGap) * face->scale;

    std::vector<stbtt_packedchar> packed[std::size(kRanges)];
    stbtt_pack_range ranges[std::size(kRanges)];
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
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
    for (int height = 512; height <= 4096 && !packedAll; height *= 2) {
        atlas_.assign(static_cast<std::size_t>(width * height), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, atlas_.data(), width, height, 0, 1, nullptr)) break;
        packedAll = stbtt_PackFontRanges(&context, face->data.data(), 0, ranges,
                                         static_cast<int>(std::size(kRanges))) != 0;
        stbtt_PackEnd(&context);
        atlasWidth_ = width;
        atlasHeight_ = height;
    }
    if (!packedAll) {
        LogError("Font: glyphs of {} do not fit the atlas", path);
        atlas_.clear();
        atlasWidth_ = atlasHeight_ = 0;
        return false;
    }

    const float w = static_cast<float>(atlasWidth_);
    const float h = static_cast<float>(atlasHeight_);
    for (std::size_t r = 0; r < std::size(kRanges); ++r) {
        for (int i = 0; i < kRanges[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            GlyphInfo glyph;
            glyph.advance = c.xadvance;
            glyph.offset = {c.xoff, -c.yoff2};
            glyph.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
            glyph.uvMin = {static_cast<float>(c.x0) / w, static_cast<float>(c.y0) / h};
            glyph.uvMax = {static_cast<float>(c.x1) / w, static_cast<float>(c.y1) / h};
            glyphs_[static_cast<char32_t>(kRanges[r].first + i)] = glyph;
        }
    }
    face_ = std::move(face);
    loaded_ = true;
    return true;
}

const GlyphInfo& Font::Glyph(char32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return it->second;
    return empty_;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!face_) return 0.0f;
    const int advance = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                                      static_cast<int>(right));
    return static_cast<float>(advance) * face_->scale;
}

}  // namespace zr
