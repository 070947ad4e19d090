/*
 * Keeps one laid-out copy of the string per element and rebuilds it only when an input differs.
 * The public fields can be written with no notice, so GetLayout finds changes by comparing the
 * current inputs with those saved beside the cached layout.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace zr {

TextSettings Text::Settings() const {
    TextSettings settings;
    settings.fontSize = fontSize_;
    settings.bestFit = resizeTextForBestFit;
    settings.minSize = resizeTextMinSize;
    settings.maxSize = resizeTextMaxSize;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    return settings;
}

const Font& Text::GetFontAsset() const {
    return UISystem::Of(GetWorld()).fonts.Get(font_);
}

const TextLayout& Text::GetLayout() {
    const RectTransform* rect = GetRectTransform();
    const Rect area = rect ? rect->GetRect() : Rect{};
    const Font& font = GetFontAsset();
    const TextSettings settings = Settings();
    // The version check catches a font that changed at the same address. On the first call
    // layoutFontAsset_ is null, so this is false and the layout gets built.
    const bool fresh = &font == layoutFontAsset_ && font.Version() == layoutFontVersion_ &&
                       area == layoutRect_ && settings == layoutSettings_ && text_ == layoutText_ &&
                       font_ == layoutFont_;
    if (!fresh) {
        LayoutText(font, text_, area, settings, layout_);
        layoutFontAsset_ = &font;
        layoutFontVersion_ = font.Version();
        layoutRect_ = area;
        layoutSettings_ = settings;
        layoutText_ = text_;
        layoutFont_ = font_;
    }
    return layout_;
}

int Text::FontSizeUsedForBestFit() {
    // Without best fit the size is known, so no layout is run.
    if (!resizeTextForBestFit) return fontSize_;
    return GetLayout().fontSizeUsed;
}

}  // namespace zr
