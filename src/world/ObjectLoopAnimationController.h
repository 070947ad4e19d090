#pragma once
// ObjectLoopAnimationController: loops that keep an obstacle moving, each on its own target:
// vertical (between the fixed heights y0 and y0 + increaseYValue, y0 = this object's height at
// the start, first leg up), sideways (between the world X values rightTargetXValue and
// leftTargetXValue, first leg right, from wherever the target stands) and rotation (about one
// local axis at rotateSpeed degrees per second). Moves are linear, in scaled time; a leg of
// zero duration ends on its first frame.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class ObjectLoopAnimationController : public Component {
  public:
    // Which loops run.
    bool upAndDownLoop = false;
    bool rightAndLeftLoop = false;
    bool rotateAroundLoop = false;
    // Vertical loop.
    Ref<Transform> upAndDownTarget;
    float increaseYValue = 0.0f;    // world units of rise
    float moveUpDuration = 0.0f;    // seconds
    float moveDownDuration = 0.0f;  // seconds
    // Sideways loop.
    Ref<Transform> rightAndLeftTarget;
    float rightTargetXValue = 0.0f;  // world X of the right turning point
    float leftTargetXValue = 0.0f;   // world X of the left turning point
    float rightMoveDuration = 0.0f;  // seconds
    float leftMoveDuration = 0.0f;   // seconds
    // Rotation loop: the first set axis flag wins (x, then y, then z); none: no rotation.
    Ref<Transform> rotateAroundTarget;
    float rotateSpeed = 0.0f;  // degrees per second
    bool clockwise = false;
    bool xAxis = false;
    bool yAxis = false;
    bool zAxis = false;

    // Running state.
    glm::vec3 startPos{0.0f};
    glm::vec3 rotationAxis{0.0f};
    float rotationDirection = 0.0f;
    bool movingUp = true;
    float currentY = 0.0f;
    float targetY = 0.0f;
    float upDownElapsedTime = 0.0f;
    float upDownCurrentMoveDuration = 0.0f;
    bool movingRight = true;
    glm::vec3 startPosition{0.0f};
    float rightLeftElapsedTime = 0.0f;
    float rightLeftCurrentMoveDuration = 0.0f;

    void Start() override;   // sets up each enabled loop
    void Update() override;  // one step of each enabled loop

  private:
    void StepUpAndDown(float dt);
    void StepRightAndLeft(float dt);
    void StepRotation(float dt);
};

}  // namespace zr
