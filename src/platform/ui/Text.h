#pragma once
// Text: a string drawn with a font inside the element's rectangle. Sizes are canvas units
// (points). With best fit the size is the largest in [resizeTextMinSize, resizeTextMaxSize]
// at which the text fits; FontSizeUsedForBestFit tells which one the last layout used.
// GetLayout gives positioned glyph quads, recomputed only when something changed.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace zr {

class Font;

class Text : public Graphic {
  public:
    // Room for a short text's glyphs now: a zombie's "+N" first laid out at its death takes no
    // heap then.
    Text() { layout_.quads.reserve(8); }

    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Font name in the UI system's font library; empty: the default font.
    const std::string& GetFont() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    // The size the layout uses: the best-fit result, else the font size.
    int FontSizeUsedForBestFit();

    // Glyph quads in the element's local space for its current rectangle.
    const TextLayout& GetLayout();
    // The font this text draws with (from the world's UI system).
    const Font& GetFontAsset() const;

  private:
    TextSettings Settings() const;

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextLayout layout_;
    // Inputs of the cached layout.
    std::string layoutText_;
    std::string layoutFont_;
    TextSettings layoutSettings_;
    Rect layoutRect_;
    const Font* layoutFontAsset_ = nullptr;
    int layoutFontVersion_ = -1;
};

}  // namespace zr
