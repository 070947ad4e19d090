#pragma once
// CanvasModifier: makes its canvas scale the 720 x 1280 reference layout to the screen,
// matching the width on tall screens (aspect cut to one decimal at most 0.5) and the height
// on wider ones. Works on the Canvas and CanvasScaler of its own object. The aspect is the
// real screen's (UISystem::screen, which the window sets before any scene is built), and the
// match follows the screen when the window is resized.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace zr {

class CanvasModifier : public Component {
  public:
    // World camera = the main camera, then SetCanvasScaling. Runs when created.
    void Init();
    // Scaler to scale-with-screen-size, match width or height, 720 x 1280, and the match
    // factor from the screen's aspect. Nothing without a scaler.
    void SetCanvasScaling();
    // Designer reset: the canvas draws as a screen-space overlay.
    void Reset();
    // The match factor for a screen of that aspect (width / height): 0 width, 1 height.
    static float MatchFor(float aspect);

    void Awake() override { Init(); }
    // A resized screen gets its match again.
    void Update() override;

  private:
    glm::vec2 scaledFor_{0.0f};  // the screen size the match was set for
};

}  // namespace zr
