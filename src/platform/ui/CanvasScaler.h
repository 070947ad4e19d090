#pragma once
// CanvasScaler: sizes an overlay canvas for the screen. In ScaleWithScreenSize mode a layout
// made for the reference resolution is scaled by the screen's width, height, or a blend of
// the two (matchWidthOrHeight 0 = width, 1 = height, blended in log space).

#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace zr {

enum class ScaleMode : std::int32_t { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode : std::int32_t { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;  // used clamped to 0..1
    float scaleFactor = 1.0f;         // ConstantPixelSize mode

    // Canvas units to pixels for a screen of this size (pixels).
    float ComputeScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace zr
