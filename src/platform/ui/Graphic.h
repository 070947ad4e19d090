#pragma once
// Graphic: a drawn UI element (Image, Text). Colour multiplies the element's look; a raycast
// target blocks the pointer and receives pointer events (through its own or a parent's handler).

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zr {

class RectTransform;

class Graphic : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // The element's RectTransform (added when the graphic awakes).
    RectTransform* GetRectTransform() const;

    void Awake() override;
    // Tell the UI system that the set of shown graphics changed (its pointer search keeps it).
    void OnEnable() override;
    void OnDisable() override;

  private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace zr
