#pragma once
// BlobShadow: a soft dark disc on the ground under its object, turned with the object's yaw.
// Cheap stand-in for real shadows; it fades as the object rises above the ground.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace zr {

class BlobShadow : public Component {
  public:
    glm::vec2 size{1.5f, 1.5f};  // world units across (x) and along (z) the object
    float opacity = 0.45f;
    float groundHeight = 0.0f;  // world y of the ground it falls on
    float fadeHeight = 4.0f;    // gone when the object is this high above the ground

    // Opacity at the object's current height (0 when too high or below the ground).
    float CurrentOpacity() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;
    int registrySlot_ = -1;
};

}  // namespace zr
