#pragma once
// CanvasModifier: makes its canvas scale the 720 x 1280 reference layout to the screen,
// matching the width on tall screens (aspect cut to one decimal at most 0.5) and the height
// on wider ones. Works on the Canvas and CanvasScaler of its own object.

#include "platform/core/Component.h"

namespace zr {

class CanvasModifier : public Component {
  public:
    // World camera = the main camera, then SetCanvasScaling. Runs when created.
    void Init();
    // Scaler to scale-with-screen-size, match width or height, 720 x 1280, and the match
    // factor from the main camera's aspect. Nothing without a scaler.
    void SetCanvasScaling();
    // Designer reset: the canvas draws as a screen-space overlay.
    void Reset();

    void Awake() override { Init(); }
};

}  // namespace zr
