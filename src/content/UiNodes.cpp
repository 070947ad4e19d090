/*
 * Builds UI elements in layers: Element creates an object and places it, Centred fixes its anchor
 * and pivot to the middle, and Shape and CentredLabel put an image or a text on a centred element.
 * OutlinedLabel does the text styling and also works on an object the caller already has.
 * Stretched goes its own way, as its size comes from the parent.
 */
#include "content/UiNodes.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "ui/TextScript.h"

namespace zr {

RectTransform& Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                       glm::vec2 position, glm::vec2 size) {
    GameObject& object = parent.GetWorld().CreateGameObject(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    // Both anchors are the same point, so the size delta is the element's real size, whatever the
    // parent's. For example, anchor and pivot {0, 1} with position {20, -20} put the top left
    // corner 20 units inside the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& Centred(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

RectTransform& Stretched(GameObject& parent, const char* name) {
    GameObject& object = parent.GetWorld().CreateGameObject(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.Stretch();
    return rect;
}

Image& Shape(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
             const Color& color, float radius, float degrees) {
    RectTransform& rect = Centred(parent, name, position, size);
    auto& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    image.cornerRadius = radius;
    image.SetRaycastTarget(false);
    // The turn is about the pivot, which Centred put in the middle, so a turned shape stays
    // centred on `position`.
    if (degrees != 0.0f) rect.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    return image;
}

Text& OutlinedLabel(GameObject& object, const std::string& content, int size, TextType style,
                    float outlineDistance, LabelFit fit) {
    Text& text = object.AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.alignment = fit.alignment;
    text.horizontalOverflow = fit.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    if (fit.bestFit) {
        text.resizeTextForBestFit = true;
        // Best fit only shrinks: a size of 56 may drop to 28 but never grows past 56.
        text.resizeTextMinSize = size / 2;
        text.resizeTextMaxSize = size;
    }
    text.SetRaycastTarget(false);
    if (outlineDistance > 0.0f) {
        Outline& outline = object.AddComponent<Outline>();
        // The offset goes right and down, as y points up: a distance of 3 gives {3, -3}.
        outline.effectDistance = {outlineDistance, -outlineDistance};
        outline.effectColor = kTextOutline;
    }
    // With no text settings named, the style component is left off and the size and outline set
    // above are what shows.
    if (!SA::TextSettingsData.empty()) object.AddComponent<TextScript>(size, style);
    return text;
}

Text& CentredLabel(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                   const std::string& content, int fontSize, TextType style, float outlineDistance,
                   LabelFit fit) {
    return OutlinedLabel(Centred(parent, name, position, size).GetGameObject(), content, fontSize,
                         style, outlineDistance, fit);
}

}  // namespace zr
