#pragma once
// Canvas: the root of a UI hierarchy. Overlay canvases cover the screen and draw over the 3D
// view; world-space canvases sit in the scene and are seen through a camera.
// The object also needs a RectTransform (added when missing). A Canvas below another canvas
// is part of the outer one (its own settings are ignored).

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class Camera;

enum class RenderMode : std::int32_t { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Camera of a world-space canvas (the main camera when unset); unused by overlays.
    Ref<Camera> worldCamera;
    // Higher draws on top and gets the pointer first (within its render mode).
    int sortingOrder = 0;

    // Canvas units to screen pixels (from the CanvasScaler; 1 without one). Overlay only.
    float ScaleFactor() const { return scaleFactor_; }
    // True when no canvas sits above this one.
    bool IsRootCanvas() const;
    // The camera to use for a world-space canvas: worldCamera, else the main camera.
    Camera* EventCamera() const;

    void Awake() override;
    void OnEnable() override;  // joins the world's ComponentList<Canvas>
    void OnDisable() override;

  private:
    friend class UISystem;
    float scaleFactor_ = 1.0f;
};

}  // namespace zr
