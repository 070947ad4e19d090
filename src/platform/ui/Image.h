#pragma once
// Image: a coloured rectangle, optionally textured (sprite by name) with rounded corners.
// A Filled image shows only part of itself: fillAmount (kept in 0..1) of the rectangle,
// horizontally, vertically or as a 360 degree sweep from fillOrigin. BuildImageMesh gives
// the geometry to draw.

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace zr {

enum class ImageType : std::int32_t { Simple, Filled };
enum class FillMethod : std::int32_t { Horizontal, Vertical, Radial360 };

// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
  public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 sweep direction
    std::string sprite;         // texture name; empty: plain colour
    float cornerRadius = 0.0f;  // canvas units; 0: square corners
    bool preserveAspect = false;
    float spriteAspect = 0.0f;  // sprite width / height for preserveAspect; 0: unknown

    float GetFillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float amount);
    // The rectangle drawn inside `rect`: centred and shrunk to spriteAspect when preserveAspect.
    Rect DrawRect(const Rect& rect) const;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace zr
