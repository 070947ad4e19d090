/*
 * Maps text types to the styles of a sheet and loads sheets in two stages: first the sheet, which
 * carries only the names of its font settings, then the FontSettings assets, which are attached to
 * the styles. Get returns a pointer into the sheet, valid only as long as that sheet lives.
 */
#include "ui/TextSettingsData.h"

#include <map>

#include "platform/assets/AssetLibrary.h"
#include "platform/log/Log.h"

namespace zr {

const TextSettingsData::TextSettings* TextSettingsData::Get(TextType type) const {
    switch (type) {
        case TextType::t1:
            return &t1;
        case TextType::t2:
            return &t2;
        case TextType::t3:
            return &t3;
        case TextType::t4:
            return &t4;
        case TextType::b1:
            return &b1;
        case TextType::none:
            break;
    }
    return nullptr;
}

std::optional<TextSettingsData> TextSettingsData::Load(const AssetLibrary& assets,
                                                       const std::string& name) {
    std::optional<TextSettingsData> sheet = assets.Load<TextSettingsData>(name);
    if (!sheet) {
        LogError("text styles \"{}\" not found among the assets", name);
        return std::nullopt;
    }
    // Keeps a failed load as a null entry too, so a missing asset named by several styles is tried
    // and logged once per sheet load.
    std::map<std::string, std::shared_ptr<const FontSettings>> fonts;
    for (TextSettings* style : {&sheet->t1, &sheet->t2, &sheet->t3, &sheet->t4, &sheet->b1}) {
        const std::string& fontName = style->fontSettingsAsset;
        // No error here: a style without a font name is reported when TextScript tries to use it.
        if (fontName.empty()) continue;
        auto found = fonts.find(fontName);
        if (found == fonts.end()) {
            std::shared_ptr<const FontSettings> font;
            if (auto loaded = assets.Load<FontSettings>(fontName)) {
                font = std::make_shared<const FontSettings>(std::move(*loaded));
            } else {
                LogError("text styles \"{}\": font settings \"{}\" not found", name, fontName);
            }
            found = fonts.emplace(fontName, std::move(font)).first;
        }
        style->fontSettings = found->second;
    }
    return sheet;
}

}  // namespace zr
