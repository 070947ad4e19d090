/*
 * Lays a shared style over the text in a fixed order: font, size, then effects. Init first puts
 * realFontSize back on the text, then fetches the style through TextSettingsLibrary and stops
 * early when a part of it is missing. The size has to be set before the effects, because their
 * offsets are scaled by the size the text reports at that moment.
 */
#include "ui/TextScript.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "ui/TextSettingsLibrary.h"

namespace zr {

namespace {
constexpr float kEffectDesignSize = 36.0f;  // points the effect offsets are authored for
}  // namespace

void TextScript::Awake() {
    OnValidate();
}

void TextScript::OnEnable() {
    OnValidate();
}

void TextScript::OnValidate() {
    text = GetGameObject().GetComponent<Text>();
    Init();
}

// Only reads the size and styles nothing. Without a text on the object, realFontSize keeps its
// value.
void TextScript::Reset() {
    text = GetGameObject().GetComponent<Text>();
    if (Text* label = text.Get()) realFontSize = label->GetFontSize();
}

void TextScript::Init() {
    if (!text) {
        LogWarning("TextScript on \"{}\": no UI text to style", GetGameObject().GetName());
        return;
    }
    SetRealFontSize();
    const TextSettings* settings = GetTextType();
    if (!settings) {
        // The type none has no style by design and ends here silently; for a real type, a missing
        // style is an error.
        if (textType != TextType::none) LogError("TextSettings null");
        return;
    }
    if (!settings->fontSettings) {
        LogError("textSettings {} FontSettings null", ToString(textType));
        return;
    }
    if (settings->fontSettings->font.empty()) {
        LogError("textSettings {} FontSettings Font null", ToString(textType));
        return;
    }
    SetFont(*settings);
    CalculateFontSize(*settings);
    SetEffect(*settings);
}

void TextScript::SetRealFontSize() {
    text->SetFontSize(realFontSize);
}

// The result points into the sheet held by the library, so Init uses it within one run and does
// not store it.
const TextScript::TextSettings* TextScript::GetTextType() const {
    if (SA::TextSettingsData.empty()) return nullptr;
    const TextSettingsData* sheet = TextSettingsLibrary::Of(GetWorld()).Get(SA::TextSettingsData);
    return sheet ? sheet->Get(textType) : nullptr;
}

void TextScript::SetFont(const TextSettings& settings) {
    text->SetFont(settings.fontSettings->font);
}

// Scales realFontSize, not the text's current size, so repeated runs do not multiply up. A design
// size of 18 with a factor of 1.2 gives 21.6, which becomes 21.
void TextScript::CalculateFontSize(const TextSettings& settings) {
    // Cut towards zero, as a cast does.
    text->SetFontSize(
        static_cast<int>(settings.fontSettings->fontScaleSize * static_cast<float>(realFontSize)));
}

void TextScript::SetEffect(const TextSettings& settings) {
    // b1 texts keep whatever effects they have.
    if (textType == TextType::b1) return;
    SetShadow(settings);
    SetOutline(settings);
}

void TextScript::SetShadow(const TextSettings& settings) {
    SetEffect<Shadow>(settings.shadow, settings.shadowEffectDistance, settings.shadowEffectColor);
}

void TextScript::SetOutline(const TextSettings& settings) {
    SetEffect<Outline>(settings.outline, settings.outlineEffectDistance,
                       settings.outlineEffectColor);
}

// Reuses the effect already on the object and adds one only when there is none, so styling again
// does not stack effects. An effect that is switched off is still added and given its values, but
// stays disabled.
template <class Effect>
void TextScript::SetEffect(bool on, glm::vec2 distance, const Color& color) {
    GameObject& object = GetGameObject();
    Effect* effect = object.GetComponent<Effect>();
    if (!effect) effect = &object.AddComponent<Effect>();
    effect->SetEnabled(on);
    effect->effectDistance = distance * CalculateEffectDistance();
    effect->effectColor = color;
}

// Text laid out at 18 points gives 0.5, so an authored offset of (0, -5) becomes (0, -2.5).
float TextScript::CalculateEffectDistance() {
    return static_cast<float>(text->FontSizeUsedForBestFit()) / kEffectDesignSize;
}

}  // namespace zr
