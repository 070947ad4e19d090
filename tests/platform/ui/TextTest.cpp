/*
 * Checks text handling from the bottom up: the font's atlas, metrics and kerning, the layout of a
 * string in a box, UTF-8 decoding, and the Text component that lays itself out in its rectangle.
 * The font and layout tests need no world and work on one shared font. Layouts are judged by line
 * count, chosen size, the fits flag and the box around their glyph quads, not by exact glyph
 * positions. The component tests use the UI fixture and run the layout pass by hand instead of
 * stepping frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace zr::test {
namespace {

// Baking the atlas takes a moment; the tests share one font.
const Font& Dejavu() {
    // Lives until the program ends and is loaded on first use. If loading fails, the next call
    // tries again and the caller gets an unloaded font.
    static Font font;
    if (!font.IsLoaded()) font.Load(FontLibrary::kDefaultFontPath);
    return font;
}

Rect Bounds(const TextLayout& layout) {
    // Starts inside out so that the first quad sets both corners. Without quads it stays that way,
    // so the result has a meaning only for text that produced glyphs.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const GlyphQuad& q : layout.quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    return Rect::FromMinMax(lo, hi);
}

TEST(FontTest, BakesAnAtlasWithMetrics) {
    const Font& font = Dejavu();
    ASSERT_TRUE(font.IsLoaded());
    // One entry per pixel: the atlas holds a single channel.
    EXPECT_EQ(font.AtlasPixels().size(),
              static_cast<std::size_t>(font.AtlasWidth() * font.AtlasHeight()));
    // Descent is signed and lies below the baseline, so subtracting it gives the full height from
    // lowest to highest.
    EXPECT_NEAR(font.Ascent() - font.Descent(), font.BasePixelSize(), 0.5f);
    const GlyphInfo& w = font.Glyph(U'W');
    EXPECT_GT(w.size.x, 0.0f);
    EXPECT_GT(w.advance, font.Glyph(U'i').advance);
    // Addresses are compared because Glyph returns the '?' entry itself for a character it lacks;
    // the same address means the fallback was used.
    EXPECT_NE(&font.Glyph(U'\u0130'), &font.Glyph(U'?'));  // İ is in the atlas
    EXPECT_EQ(&font.Glyph(U'\u4E2D'), &font.Glyph(U'?'));  // CJK falls back to '?'
}

TEST(FontTest, KerningIsTheFontsOwnPerOrderedPair) {
    const Font& font = Dejavu();
    struct Case {
        char32_t left, right;
        bool kerned;
    };
    // Order counts: L then T is tightened, T then L is not. An unkerned pair must give exactly
    // zero, not just a small value.
    const Case cases[] = {{U'A', U'V', true}, {U'L', U'T', true},  {U'T', U'L', false},
                          {U'T', U'o', true}, {U'o', U'T', false}, {U'H', U'H', false},
                          {U'T', U'y', true}, {U'y', U'T', false}, {U'\u0413', U'.', false}};
    for (const Case& c : cases) {
        const float kerning = font.Kerning(c.left, c.right);
        if (c.kerned) {
            // DejaVu pulls these pairs together by a few pixels at 48 px.
            EXPECT_LT(kerning, -1.0f)
                << static_cast<int>(c.left) << "," << static_cast<int>(c.right);
            EXPECT_GT(kerning, -15.0f)
                << static_cast<int>(c.left) << "," << static_cast<int>(c.right);
        } else {
            EXPECT_EQ(kerning, 0.0f)
                << static_cast<int>(c.left) << "," << static_cast<int>(c.right);
        }
    }
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    const Font& font = Dejavu();
    const Rect box{0, 0, 300, 60};
    TextSettings settings;
    settings.bestFit = true;
    settings.minSize = 10;
    settings.maxSize = 120;
    for (const char* text : {"LEVEL 3 COMPLETED!", "1.5K", "+ 37"}) {
        const TextLayout fitted = LayoutText(font, text, box, settings);
        ASSERT_TRUE(fitted.fits) << text;
        // Above the minimum, so the size was found by fitting and is not the fallback for text
        // that fits nowhere.
        ASSERT_GT(fitted.fontSizeUsed, settings.minSize) << text;
        // The same settings with a fixed size one larger: if 40 was chosen, 41 must not fit. At
        // maxSize the check is skipped, because there the limit and not the box may have stopped
        // the growth.
        TextSettings bigger = settings;
        bigger.bestFit = false;
        bigger.fontSize = fitted.fontSizeUsed + 1;
        if (fitted.fontSizeUsed < settings.maxSize) {
            EXPECT_FALSE(LayoutText(font, text, box, bigger).fits) << text;
        }
        const Rect ink = Bounds(fitted);
        EXPECT_LE(ink.Max().x, box.Max().x + 0.5f) << text;
        EXPECT_GE(ink.x, box.x - 0.5f) << text;
    }
    // Nothing fits: the smallest size is used.
    EXPECT_EQ(LayoutText(font, "A very long caption that cannot fit", {0, 0, 20, 5}, settings)
                  .fontSizeUsed,
              10);
}

TEST(TextLayoutTest, WrapsAtBlanksAndAligns) {
    const Font& font = Dejavu();
    TextSettings settings;
    settings.fontSize = 36;
    settings.alignment = TextAnchor::MiddleCenter;
    // Centred on the origin, so centred text must have its ink near (0, 0). The tolerances allow
    // for glyphs that do not fill their lines evenly.
    const Rect box{-150, -200, 300, 400};
    const TextLayout layout = LayoutText(font, "UPGRADE YOUR CAR NOW", box, settings);
    EXPECT_GE(layout.lineCount, 2);
    EXPECT_TRUE(layout.fits);
    const Rect ink = Bounds(layout);
    EXPECT_NEAR(ink.Center().x, 0.0f, 6.0f);
    EXPECT_NEAR(ink.Center().y, 0.0f, 12.0f);
    EXPECT_LE(ink.width, 300.0f);

    settings.alignment = TextAnchor::UpperLeft;
    // Without wrapping the same text stays on one line and runs past the right edge. That clears
    // the fits flag, but the quads are still produced.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayout oneLine = LayoutText(font, "UPGRADE YOUR CAR NOW", box, settings);
    EXPECT_EQ(oneLine.lineCount, 1);
    EXPECT_FALSE(oneLine.fits);
    EXPECT_GT(Bounds(oneLine).width, 300.0f);
    EXPECT_NEAR(Bounds(oneLine).x, -150.0f, 4.0f);

    // An explicit break, and lines that do not fit the height are dropped.
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    EXPECT_EQ(LayoutText(font, "A\nB", box, settings).lineCount, 2);
    // At size 36 two lines take about 72 of the 80 px; a third would need about 108.
    EXPECT_EQ(LayoutText(font, "A\nB\nC", {0, 0, 300, 80}, settings).lineCount, 2);
}

TEST(TextLayoutTest, BadUtf8NeverStallsTheDecoder) {
    // Two good letters, a two-byte lead followed by a byte that UTF-8 never uses, then a
    // three-byte sequence cut short by the end of the string.
    const std::string junk = "ok\xC3\xFF\xE2\x82";
    std::size_t offset = 0;
    int count = 0;
    // The cap turns a decoder that stops advancing into a failed check instead of an endless loop.
    // Each call must consume at least one byte, so these six bytes allow at most six calls.
    while (offset < junk.size() && count < 100) {
        DecodeUtf8(junk, offset);
        ++count;
    }
    EXPECT_LE(count, static_cast<int>(junk.size()));
}

TEST_F(UiTest, TextComponentLaysOutInItsRectAndCachesTheResult) {
    GameObject& canvas = MakeCanvas();
    RectTransform& rect = MakeElement(canvas, {400.0f, 100.0f});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText("COINS");
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = 200;
    ui.UpdateLayout();
    const int fitted = text.FontSizeUsedForBestFit();
    // The height of 100 limits the size here, well before the maximum of 200 does.
    EXPECT_GT(fitted, 60);
    EXPECT_LE(fitted, 100);

    rect.SetSizeDelta({400.0f, 50.0f});
    // Brings the halved height to the text, which must then choose a smaller size.
    ui.UpdateLayout();
    EXPECT_LT(text.FontSizeUsedForBestFit(), fitted);
    text.resizeTextForBestFit = false;
    text.SetFontSize(18);
    // No layout pass has run since SetFontSize, so both answers show that the cached best-fit
    // result is not reused.
    EXPECT_EQ(text.FontSizeUsedForBestFit(), 18);
    EXPECT_EQ(text.GetLayout().fontSizeUsed, 18);
}

TEST_F(UiTest, MissingFontFileLogsAndTextStillLaysOut) {
    ui.fonts.Register("Broken", "/nonexistent/NoSuchFont.ttf");
    GameObject& canvas = MakeCanvas();
    Text& text = MakeElement(canvas, {400.0f, 100.0f}).GetGameObject().AddComponent<Text>();
    text.SetFont("Broken");
    text.SetText("SCORE 12");
    ui.UpdateLayout();
    const TextLayout& layout = text.GetLayout();
    // A font that cannot be loaded gives a layout without glyphs, and the logged error names the
    // file.
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "NoSuchFont.ttf"));

    text.SetFont("NotRegistered");  // unknown names use the default font, with a warning
    // Asked again with no layout pass in between: the broken font's empty layout must not outlive
    // the change of font.
    EXPECT_FALSE(text.GetLayout().quads.empty());
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "NotRegistered"));
}

}  // namespace
}  // namespace zr::test
