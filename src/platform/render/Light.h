#pragma once
// Light: the scene's one directional light. It shines along its object's forward axis; turn
// the object to move the sun.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zr {

class Light : public Component {
  public:
    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    // The light that draws the scene (the first enabled one), or null.
    static Light* Main(World& world);
};

}  // namespace zr
