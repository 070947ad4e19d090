// libFuzzer entry for the text-style loader with its font lookups: any bytes give the styles or
// nothing, with messages, never a crash; a style's font is the shared one of its name or none.
#include "FuzzAssets.h"
#include "ui/TextSettingsData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zr::fuzz::AssetFolder folder;
    static const bool fonts =
        (folder.Write("Fonts/Bold", R"({"$type": "FontSettings", "font": "Bold"})"), true);
    (void)fonts;
    folder.Write("TextStyles", data, size);
    const zr::AssetLibrary assets = folder.Library();
    const auto styles = zr::TextSettingsData::Load(assets, "TextStyles");
    if (!styles) return 0;
    using zr::fuzz::Require;
    for (const auto* style : {&styles->t1, &styles->t2, &styles->t3, &styles->t4, &styles->b1}) {
        Require(!style->fontSettings || !style->fontSettingsAsset.empty());
        if (style->fontSettings) Require(zr::IsSaneNumber(style->fontSettings->fontScaleSize));
        for (float value : {style->outlineEffectDistance.x, style->outlineEffectDistance.y,
                            style->shadowEffectDistance.x, style->shadowEffectDistance.y})
            Require(zr::IsSaneNumber(value));
    }
    return 0;
}
