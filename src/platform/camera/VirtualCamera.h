#pragma once
// VirtualCamera: one way of viewing the scene. While its object is active and it is enabled
// it is a candidate; the CameraBrain on the real camera shows the candidate with the highest
// priority, the most recently enabled one among equals, and blends when that changes.
// Its pose: at the follow target plus `followOffset` turned by the target's rotation (else
// where its object stands), looking at the look-at target (else along its own rotation).
// Damping values are time constants in seconds (0: no lag). The pose is written back to the
// camera's own transform.

#include <glm/glm.hpp>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace zr {

class VirtualCamera : public Component {
  public:
    int priority = 10;
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f};  // in the follow target's frame
    float followDamping = 0.0f;
    Ref<Transform> lookAt;
    glm::vec3 lookAtOffset{0.0f};  // in the look-at target's frame
    float lookAtDamping = 0.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float blendIn = -1.0f;      // seconds for blends to this camera; negative: the brain's default

    // Steps follow and aim by `seconds` (damped) and returns the pose.
    CameraState UpdateState(float seconds);
    // Jumps onto the targets without damping (done when it goes live).
    void Snap();

    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 DesiredPosition() const;
    glm::quat DesiredRotation(const glm::vec3& position) const;

    glm::vec3 velocity_{0.0f};
};

}  // namespace zr
