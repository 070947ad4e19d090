// Text styles: font, scaled size and effects from the shared sheet, and what a broken sheet does.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "ui/TextScript.h"
#include "ui/TextSettingsLibrary.h"

namespace zr::test {
namespace {

// Serves both as the name SA hands out and as the library key. The asset test writes Styles.json,
// so its file name has to match this value.
constexpr const char* kSheet = "Styles";

// Returns shared, constant settings, the form a style holds them in, so several styles can point
// at the same object.
std::shared_ptr<const FontSettings> Font(const char* font, float scale) {
    return std::make_shared<const FontSettings>(FontSettings{font, scale});
}

// The facade names kSheet; each test puts the sheet it needs under that name.
class TextStyles : public ::testing::Test {
  protected:
    // SA::TextSettingsData is static and outlives the fixture. It is set here for every test and
    // cleared in the destructor, so no name carries over into tests elsewhere.
    TextStyles() { SA::TextSettingsData = kSheet; }
    ~TextStyles() override { SA::TextSettingsData.clear(); }

    void UseSheet(TextSettingsData sheet) {
        // The size test comes through here once per case under the same name and relies on the
        // newer sheet taking the place of the one before.
        TextSettingsLibrary::Of(t.world).Put(kSheet, std::move(sheet));
    }
    // A text of `size` points (best fit off unless bestFitSize > 0) styled as `type`.
    Text& StyledText(int realSize, TextType type, int bestFitSize = 0) {
        GameObject& object = t.world.CreateGameObject("text");
        t.world.BeginBuild();
        Text& text = object.AddComponent<Text>();
        text.SetFont("Design");
        // 99 matches no size expected in these tests, so a text that never received realSize would
        // stand out. "Design" is likewise the font a failed style must leave in place.
        text.SetFontSize(99);
        if (bestFitSize > 0) {
            text.resizeTextForBestFit = true;
            // Equal bounds leave best fit a single size to choose, which makes the size used by
            // the layout known in advance.
            text.resizeTextMinSize = bestFitSize;
            text.resizeTextMaxSize = bestFitSize;
        }
        // Added after the font, size and best fit are set, because the style works on top of those
        // values.
        object.AddComponent<TextScript>(realSize, type);
        t.world.EndBuild();
        return text;
    }

    TestWorld t;
};

TEST_F(TextStyles, SizeIsTheDesignSizeTimesTheFontFactorCutTowardsZero) {
    // With a design size of 40: 40 * 1.25 = 50, 40 * 0.75 = 30, and 40 * 0.33 = 13.2, which is cut
    // to 13.
    const struct {
        float scale;
        int size;
    } cases[] = {{1.25f, 50}, {0.75f, 30}, {0.33f, 13}};
    for (const auto& c : cases) {
        TextSettingsData sheet;
        sheet.t1.fontSettings = Font("Styled", c.scale);
        UseSheet(sheet);
        Text& text = StyledText(40, TextType::t1);
        EXPECT_EQ(text.GetFontSize(), c.size) << c.scale;
        EXPECT_EQ(text.GetFont(), "Styled");
        // Styling again (the text shown anew) starts from the design size.
        text.GetGameObject().SetActive(false);
        // Were the factor applied to the current size instead, the first case would go from 50 to
        // 62 on this second pass.
        text.GetGameObject().SetActive(true);
        EXPECT_EQ(text.GetFontSize(), c.size) << c.scale;
    }
}

// The outline distance follows the size in proportion: 4 at 72 points and 1 at 18, a quarter of
// the size. The sheet gives no distances here, so they come from the text.
TEST_F(TextStyles, EffectOffsetsGrowWithTheTextSize) {
    TextSettingsData sheet;
    sheet.t2.fontSettings = Font("Styled", 1.0f);
    sheet.t2.shadow = true;
    // Four different channel values, so that a swapped or dropped channel would show in the
    // comparison below.
    sheet.t2.shadowEffectColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    sheet.t2.outline = false;
    UseSheet(sheet);

    Text& big = StyledText(72, TextType::t2);
    const Shadow& shadow = *big.GetGameObject().GetComponent<Shadow>();
    EXPECT_TRUE(shadow.IsEnabled());
    EXPECT_EQ(shadow.effectDistance, glm::vec2(0.0f, -10.0f));
    EXPECT_EQ(shadow.effectColor, Color(0.1f, 0.2f, 0.3f, 0.4f));
    // A switched-off effect is still added, configured and disabled.
    const Outline* outline = big.GetGameObject().GetComponent<Outline>();
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsEnabled());
    EXPECT_EQ(outline->effectDistance, glm::vec2(4.0f, 4.0f));

    // With best fit the size the layout uses counts.
    Text& fitted = StyledText(40, TextType::t2, 18);
    EXPECT_EQ(fitted.GetGameObject().GetComponent<Outline>()->effectDistance,
              glm::vec2(1.0f, 1.0f));
}

// The sheet switches the b1 shadow on, yet neither effect component may appear. Font and size
// still apply: 20 * 2 = 40.
TEST_F(TextStyles, B1TakesFontAndSizeButKeepsItsOwnEffects) {
    TextSettingsData sheet;
    sheet.b1.fontSettings = Font("Styled", 2.0f);
    sheet.b1.shadow = true;
    UseSheet(sheet);
    Text& text = StyledText(20, TextType::b1);
    EXPECT_EQ(text.GetFontSize(), 40);
    EXPECT_EQ(text.GetFont(), "Styled");
    EXPECT_EQ(text.GetGameObject().GetComponent<Shadow>(), nullptr);
    EXPECT_EQ(text.GetGameObject().GetComponent<Outline>(), nullptr);
}

// A style that cannot be applied must leave the text readable: design font, design size, no
// effects. The t1 factor of 2 would give 60 if it were used before the font check, so 30 shows
// that it was not.
TEST_F(TextStyles, ABrokenStyleIsLoggedAndLeavesTheDesignSize) {
    TextSettingsData sheet;
    sheet.t1.fontSettings = Font("", 2.0f);  // a FontSettings without a font
    UseSheet(sheet);
    // t3 is never filled in, so its settings pointer is null, while t1 has settings but no usable
    // font. The type none asks for no style, so it must not log.
    const struct {
        TextType type;
        const char* error;  // null: no message
    } cases[] = {
        {TextType::t3, "textSettings t3 FontSettings null"},
        {TextType::t1, "textSettings t1 FontSettings Font null"},
        {TextType::none, nullptr},
    };
    for (const auto& c : cases) {
        // Dropped per case, or an error from the case before could satisfy the search or spoil the
        // zero count.
        t.log.Clear();
        Text& text = StyledText(30, c.type);
        EXPECT_EQ(text.GetFontSize(), 30);
        EXPECT_EQ(text.GetFont(), "Design");
        EXPECT_EQ(text.GetGameObject().GetComponent<Shadow>(), nullptr);
        if (c.error) {
            EXPECT_TRUE(t.log.Contains(LogLevel::Error, c.error)) << c.error;
        } else {
            EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
        }
    }
    // No sheet named by the settings at all.
    SA::TextSettingsData.clear();
    // The sheet itself is still in the library; losing the name in SA is enough to end in the null
    // sheet error.
    t.log.Clear();
    Text& text = StyledText(30, TextType::t2);
    EXPECT_EQ(text.GetFontSize(), 30);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "TextSettings null"));
}

TEST_F(TextStyles, SheetFromTheAssetsSharesEachFontAndReportsMissingOnes) {
    TempFolder assets;
    std::ofstream(assets.Path() / "Styles.json") << R"({"$type": "TextSettingsData",
        "t1": {"fontSettings": "Bold", "outline": true, "outlineEffectDistance": [3, -3]},
        "t2": {"fontSettings": "Bold"},
        "t3": {"fontSettings": "Missing"}})";
    std::ofstream(assets.Path() / "Bold.json")
        << R"({"$type": "FontSettings", "font": "DejaVuSans-Bold", "fontScaleSize": 1.5})";
    // Must come before the first Get, because the library remembers the outcome of a lookup, as
    // the end of this test shows.
    t.world.assets = AssetLibrary(assets.Path());

    const TextSettingsData* sheet = TextSettingsLibrary::Of(t.world).Get(kSheet);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->t1.fontSettings, nullptr);
    // Compares pointers, so both styles must hold the very same object and not two equal copies.
    EXPECT_EQ(sheet->t1.fontSettings, sheet->t2.fontSettings);
    EXPECT_FLOAT_EQ(sheet->t1.fontSettings->fontScaleSize, 1.5f);
    // t3 names an asset that does not exist and is reported; t4 does not occur in the file at all.
    // Both end as null.
    EXPECT_EQ(sheet->t3.fontSettings, nullptr);
    EXPECT_EQ(sheet->t4.fontSettings, nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "\"Missing\" not found"));

    // 24 * 1.5 = 36. The outline distance written in the sheet takes precedence over the one
    // derived from the text size.
    Text& text = StyledText(24, TextType::t1);
    EXPECT_EQ(text.GetFontSize(), 36);
    EXPECT_EQ(text.GetGameObject().GetComponent<Outline>()->effectDistance, glm::vec2(3.0f, -3.0f));
    // Loaded once: a missing sheet is reported once, not per text.
    EXPECT_EQ(TextSettingsLibrary::Of(t.world).Get("Nothing"), nullptr);
    // Clears what the first lookup logged, so the zero count below covers the repeated lookup
    // alone.
    t.log.Clear();
    EXPECT_EQ(TextSettingsLibrary::Of(t.world).Get("Nothing"), nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zr::test
