#pragma once
// TextScript: styles the UI text on its object from the shared text styles (the sheet that
// SA::TextSettingsData names): the style's font, the design size realFontSize times the font's
// factor, and (except for b1) an outline and a drop shadow whose offsets grow with the text
// size. Runs when created and whenever enabled; every run starts again from realFontSize, so
// styling twice gives the same result. A missing sheet, FontSettings or font is logged and
// leaves the text at its design size.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/TextType.h"
#include "ui/TextSettingsData.h"

namespace zr {

class Text;
class UIEffect;

class TextScript : public Component {
  public:
    TextScript() = default;
    TextScript(int designSize, TextType type) : realFontSize(designSize), textType(type) {}

    int realFontSize = 18;               // design font size, before the style's factor
    TextType textType = TextType::none;  // the style
    Ref<Text> text;                      // the UI text on this object, found before styling

    // Styles the text (see above).
    void Init();
    // Designer reset: text = the own text, realFontSize = its current font size.
    void Reset();
    // Designer edit: find the text again, then Init.
    void OnValidate();

    void Awake() override;     // OnValidate
    void OnEnable() override;  // OnValidate

  private:
    using TextSettings = TextSettingsData::TextSettings;

    void SetRealFontSize();
    const TextSettings* GetTextType() const;
    void SetFont(const TextSettings& settings);
    void CalculateFontSize(const TextSettings& settings);
    void SetEffect(const TextSettings& settings);
    void SetShadow(const TextSettings& settings);
    void SetOutline(const TextSettings& settings);
    // Text size used for layout / 36: the factor on effect offsets authored for 36 points.
    float CalculateEffectDistance();
    template <class Effect>
    void SetEffect(bool on, glm::vec2 distance, const Color& color);
};

}  // namespace zr
