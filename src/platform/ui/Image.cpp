/*
 * Keeps the fill amount in range and fits the drawn rectangle to the sprite's aspect ratio.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace zr {

void Image::SetFillAmount(float amount) {
    // clamp would let NaN through, as its comparisons with NaN are all false.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || spriteAspect <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const float rectAspect = rect.width / rect.height;
    if (rectAspect > spriteAspect) {
        // Too wide: a 200x100 rectangle with aspect 1 is drawn 100 wide, moved right by 50.
        const float width = rect.height * spriteAspect;
        return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    }
    // Too tall: 100x100 with aspect 2 is drawn 50 high, moved up by 25.
    const float height = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
}

}  // namespace zr
