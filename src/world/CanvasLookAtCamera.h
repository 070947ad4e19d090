#pragma once
// CanvasLookAtCamera: turns a world-space canvas every frame, after all updates, so that its
// forward axis points at the main camera (world up kept up). Nothing without a main camera.

#include "platform/core/Component.h"

namespace zr {

class CanvasLookAtCamera : public Component {
  public:
    void LateUpdate() override;
};

}  // namespace zr
