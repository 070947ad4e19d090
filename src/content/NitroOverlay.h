#pragma once
// NitroOverlay: the screen's side of a nitro. While the car's nitro runs, the screen's edges take
// the boost tint and speed lines streak outwards along them; both fade in and out over
// fadeSeconds. The lines run on real time (a hit pause does not freeze them) and start from the
// edges, so they never cross the road ahead of the car.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace zr {

class CarNitroController;
class Image;
class RectTransform;

class NitroOverlay : public Component {
  public:
    struct Streak {
        Ref<RectTransform> rect;
        glm::vec2 from, to;  // anchored positions it runs between
        float phase;         // 0..1 along the way at time 0
    };

    Ref<CarNitroController> nitro;  // found on the first frame when unset
    Ref<GameObject> overlay;        // shown only while there is something to see
    std::vector<Ref<Image>> tints;  // edge tint pieces, at their full alpha
    std::vector<float> tintAlpha;
    std::vector<Streak> streaks;
    float fadeSeconds = 0.25f;
    float streakSeconds = 0.35f;  // one run of a speed line

    float Shown() const { return shown_; }

    void Start() override;
    void Update() override;

  private:
    void Apply();

    float shown_ = 0.0f;
    float clock_ = 0.0f;
};

// The overlay on `parent` (a full-screen UI element), hidden, with its NitroOverlay.
NitroOverlay& BuildNitroOverlay(GameObject& parent);

}  // namespace zr
