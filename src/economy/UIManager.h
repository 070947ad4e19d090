#pragma once
// UIManager: draws the HUD meters from what the car reports over the bus. The nitro meter is
// a bar plus an icon that fills up and animates while the meter is full; the speed meter is a
// bar that chases the speed ratio (always 0.1 ahead of it) and a number between speedMin and
// speedMax. It keeps no game state of its own.

#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zr {

class UIManager : public Component {
  public:
    // Designer-set.
    Ref<Image> nitroFill;                 // nitro bar
    Ref<Image> nitroIconFill;             // the icon's own fill
    Ref<Transform> nitroIcon;             // scaled back to rest when the meter is not full
    Ref<TweenAnimation> nitroAnimation;   // the icon's animation while the meter is full
    Ref<Image> speedFill;                 // speed bar
    Ref<Text> speedText;                  // speed number
    float fillDurationMultiplier = 0.2f;  // seconds of bar chase per whole bar of difference
    float speedMin = 0.0f;                // number shown at zero speed
    float speedMax = 0.0f;                // number shown at top speed

    // Run-time state.
    float currentCarSpeed = 0.0f;  // last reported speed
    float maxCarSpeed = 0.0f;      // last reported top speed
    Sequence speedMeterSequence;   // the running speed-bar tween
    glm::vec3 startIcon{1.0f};     // the icon's rest scale, taken on the first frame

    // OnSetNitroFill: the bar to current / max over duration seconds; a full meter fills the
    // icon over 0.5 s and then plays its animation, anything less pauses it and empties the icon.
    void SetNitroFill(float current, float max, float duration);
    // OnSetCarSpeedMeter: the number and the bar for current / maxSpeed; (0, 0) shows "0" and
    // sets the bar to 0.1 at once.
    void SetCarSpeedMeter(float current, float maxSpeed);

    void OnEnable() override;   // subscribes both handlers
    void OnDisable() override;  // removes them
    void Start() override;      // empty bars, "0", icon at rest with its animation paused

  private:
    Tween iconFill_;  // the icon filling up towards a full meter
    // The number the speed text shows, when SetCarSpeedMeter wrote it.
    std::optional<float> shownSpeed_;
    const Text* shownOn_ = nullptr;
};

}  // namespace zr
