#pragma once
// Small builders shared by the game's UI made in code (panels, shop, tutorials, feedback,
// developer panel). Units are canvas units of the 720 x 1280 reference.

#include <glm/glm.hpp>
#include <string>

#include "platform/math/Color.h"
#include "platform/ui/TextLayout.h"
#include "tools/TextType.h"

namespace zr {

class GameObject;
class Image;
class RectTransform;
class Text;

// The dark outline every white game text wears.
inline constexpr Color kTextOutline{0.08f, 0.09f, 0.14f, 0.9f};

// An element of `size` whose pivot sits `position` away from the anchor point.
RectTransform& Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                       glm::vec2 position, glm::vec2 size);
// An element centred `position` away from the parent's centre.
RectTransform& Centred(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size);
// An element filling its parent.
RectTransform& Stretched(GameObject& parent, const char* name);
// A plain shape that lets the pointer through; `degrees` turns it about its centre.
Image& Shape(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
             const Color& color, float radius, float degrees = 0.0f);
// How a label sits in its box.
struct LabelFit {
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = false;  // shrink down to half the size to fit the box
    bool wrap = false;     // break lines inside the box instead of running over its sides
};

// The one builder of the game's UI texts: white text on `object` styled through the text-style
// sheet the settings name (font, size factor, outline, shadow). Without a sheet it wears the dark
// outline `outlineDistance` away (0: none), so tests and a missing sheet still read.
Text& OutlinedLabel(GameObject& object, const std::string& content, int size, TextType style,
                    float outlineDistance, LabelFit fit = {});
// OutlinedLabel on a new element centred `position` away from the parent's centre.
Text& CentredLabel(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                   const std::string& content, int fontSize, TextType style, float outlineDistance,
                   LabelFit fit = {});

}  // namespace zr
