#pragma once
// FontSettings: the settings asset of one typeface for the shared text styles: the font and a
// factor applied to every design font size that uses it. Shared by reference between styles.

#include <string>

namespace zr {

class FontSettings {
  public:
    static constexpr const char* kAssetType = "FontSettings";

    std::string font;            // name in the UI system's font library; empty: none
    float fontScaleSize = 1.0f;  // factor on the design font size

    // Kept for the designers' tools; does nothing in the game.
    void ChangeName() {}

    template <class V>
    void Reflect(V& v) {
        v("font", font);
        v("fontScaleSize", fontScaleSize);
    }
};

}  // namespace zr
