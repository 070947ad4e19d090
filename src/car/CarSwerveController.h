#pragma once
// CarSwerveController: the player's steering. Sits on the object that slides sideways inside
// the path-following root. Every frame it turns the primary pointer's horizontal motion
// (window pixels since the previous frame, × SwerveSpeed) into `localChange`, and while
// SwerveActive and CanSwerve are both on adds it to its own local x, clamped to ±SwerveAmount
// and optionally smoothed. Listens to OnResetCarSwerve while enabled.
// The player's settings scale the input (steering sensitivity) and choose how a finger steers:
// a drag anywhere, a drag that starts in the lower half, or holding one of the two buttons at
// the bottom corners, which slide the car at a steady speed.

#include <glm/vec3.hpp>
#include <memory>

#include "car/CarSettings.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace zr {

class CarSwerveController : public Component {
  public:
    std::shared_ptr<CarSettings> carSettings;  // designer-set, shared
    float startPosX = 0.0f;                    // pointer x (pixels) at its last motion or press
    float velocity = 0.0f;                     // smoothing state, lateral units per second
    glm::vec3 localChange{0.0f};               // this frame's lateral input (x only)

    // Pointer pressed this frame: remembers where, no input yet.
    void HandleTouchBegan();
    // Pointer held (the press frame included): input = motion since the last frame.
    void HandleTouchMoved();
    // Pointer released this frame: no input.
    void HandleTouchEnded();
    // This frame's lateral input.
    glm::vec3 GetChange() const { return localChange; }
    // Moves `target` sideways by this frame's input, within ±SwerveAmount.
    void ApplySwerve(Transform& target);
    // Glides this object's local x back to 0 over `duration` seconds (OutQuad).
    void ResetSwerve(float duration);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The corner buttons: fractions of the screen, and seconds to cross the road at 1x.
    static constexpr float kCornerButtonWidth = 0.3f;
    static constexpr float kCornerButtonHeight = 0.3f;
    static constexpr float kCornerButtonCrossSeconds = 0.9f;

  private:
    float PointerX() const;
    // This frame's lateral input from the corner buttons (0 when none is held).
    float CornerButtonChange(const PointerFrame& pointer) const;

    bool steering_ = true;  // the current touch steers (see the one-thumb mode)
};

}  // namespace zr
