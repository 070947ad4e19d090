/*
 * Turns a screen size into pixels per canvas unit, either as a fixed factor or from the ratios of
 * the screen to the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace zr {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // A zero size would end in a division by zero or the logarithm of zero, so such input gives 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // Screen 1080x2400 on reference 720x1280 gives ratios 1.5 and 1.875: Expand takes 1.5,
            // so the whole reference area fits, and Shrink takes 1.875.
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match =
        std::isnan(matchWidthOrHeight) ? 0.0f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space makes 2x wider and 2x taller cancel out at 0.5.
    const float logScale = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match;
    // Ratios 2 and 1 with match 0.5 have logarithms 1 and 0, which blend to 0.5 and give about
    // 1.414.
    return std::exp2(logScale);
}

}  // namespace zr
