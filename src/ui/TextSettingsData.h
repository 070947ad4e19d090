#pragma once
// TextSettingsData: the settings asset of the shared text styles t1, t2, t3, t4 and b1. Each
// style names a FontSettings asset (by resource name, in the asset's "fontSettings" field) and
// switches an outline and a drop shadow with their colours and offsets. Effect offsets are
// authored for 36-point text.

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/Color.h"
#include "tools/TextType.h"
#include "ui/FontSettings.h"

namespace zr {

class AssetLibrary;

class TextSettingsData {
  public:
    static constexpr const char* kAssetType = "TextSettingsData";

    class TextSettings {
      public:
        std::shared_ptr<const zr::FontSettings> fontSettings;  // none: not set or not found
        bool outline = false;
        glm::vec2 outlineEffectDistance{2.0f, 2.0f};  // canvas units at 36 points
        Color outlineEffectColor{0.0f, 0.0f, 0.0f, 1.0f};
        bool shadow = false;
        glm::vec2 shadowEffectDistance{0.0f, -5.0f};  // canvas units at 36 points
        Color shadowEffectColor{0.0f, 0.0f, 0.0f, 1.0f};
        // Resource name of fontSettings, as the asset file gives it.
        std::string fontSettingsAsset;

        template <class V>
        void Reflect(V& v) {
            v("fontSettings", fontSettingsAsset);
            v("outline", outline);
            v("outlineEffectDistance", outlineEffectDistance);
            v("outlineEffectColor", outlineEffectColor);
            v("shadow", shadow);
            v("shadowEffectDistance", shadowEffectDistance);
            v("shadowEffectColor", shadowEffectColor);
        }
    };

    TextSettings t1;
    TextSettings t2;
    TextSettings t3;
    TextSettings t4;
    TextSettings b1;

    // The style of a text type; null for none and for values outside the enumeration.
    const TextSettings* Get(TextType type) const;

    // The named asset with the FontSettings assets its styles name (one shared instance per
    // name). None when the asset is missing or of another type (an error line); a style whose
    // FontSettings asset is missing keeps none (an error line naming both).
    static std::optional<TextSettingsData> Load(const AssetLibrary& assets,
                                                const std::string& name);

    template <class V>
    void Reflect(V& v) {
        v("t1", t1);
        v("t2", t2);
        v("t3", t3);
        v("t4", t4);
        v("b1", b1);
    }
};

}  // namespace zr
