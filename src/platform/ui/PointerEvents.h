#pragma once
// Pointer events: what UISystem tells UI components about the primary pointer.
// A component receives them by implementing the handler interfaces. An event goes to the
// topmost raycast-target graphic under the pointer, or rather to the nearest object from it up
// to its canvas that has an enabled handler for that event. Up goes to the object that got the
// down, wherever the pointer is released; a click needs the release over the same object's
// click handler that was under the press.

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"

namespace zr {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};       // screen pixels, origin lower left
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    Ref<GameObject> pointerPress;   // object that received the down (or would get the click)
    Ref<GameObject> hitObject;      // topmost raycast target under the pointer
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace zr
