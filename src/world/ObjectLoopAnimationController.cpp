/*
 * Moves up to three targets, one step per frame, with a separate clock for the vertical and the
 * sideways loop. Start prepares only the loops enabled at that time, so a loop switched on later
 * would run on default state. Each moving step interpolates its leg and, once progress reaches 1,
 * swaps direction and restarts its clock. The steps write only their own axis and keep the others
 * as they find them, so both moves can share one target.
 */
#include "world/ObjectLoopAnimationController.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"

namespace zr {

namespace {

// Share of the leg done; a zero (or negative) duration is done at once instead of 0/0.
float LegProgress(float elapsed, float duration) {
    if (duration <= 0.0f) return 1.0f;
    // The clamp makes the last frame of a leg land on the turning point even when the frame
    // overshoots the duration.
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

}  // namespace

void ObjectLoopAnimationController::Start() {
    if (upAndDownLoop) {
        // The base height comes from this component's own object, not from upAndDownTarget, which
        // is set to heights measured from it.
        startPos = GetTransform().Position();
        currentY = startPos.y;
        targetY = startPos.y + increaseYValue;
        upDownElapsedTime = 0.0f;
        upDownCurrentMoveDuration = moveUpDuration;
    }
    if (rightAndLeftLoop) {
        if (Transform* target = rightAndLeftTarget.Get()) startPosition = target->Position();
        rightLeftCurrentMoveDuration = rightMoveDuration;
    }
    if (rotateAroundLoop) {
        if (xAxis) {
            rotationAxis = {1.0f, 0.0f, 0.0f};
        } else if (yAxis) {
            rotationAxis = {0.0f, 1.0f, 0.0f};
        } else if (zAxis) {
            rotationAxis = {0.0f, 0.0f, 1.0f};
        }
        rotationDirection = clockwise ? 1.0f : -1.0f;
    }
}

void ObjectLoopAnimationController::Update() {
    const float dt = GetWorld().time.deltaTime;
    if (upAndDownLoop) StepUpAndDown(dt);
    if (rightAndLeftLoop) StepRightAndLeft(dt);
    if (rotateAroundLoop) StepRotation(dt);
}

void ObjectLoopAnimationController::StepUpAndDown(float dt) {
    upDownElapsedTime += dt;
    const float t = LegProgress(upDownElapsedTime, upDownCurrentMoveDuration);
    if (Transform* target = upAndDownTarget.Get()) {
        glm::vec3 position = target->Position();
        // From height 2 with a rise of 3 over 2 seconds, 0.5 seconds give t = 0.25 and a height of
        // 2.75.
        position.y = currentY + (targetY - currentY) * t;
        target->SetPosition(position);
    }
    if (t < 1.0f) return;
    float duration = 0.0f;
    if (movingUp) {
        movingUp = false;
        currentY = targetY;
        // Both turning heights are taken from startPos rather than from the target, so errors
        // cannot build up over many legs.
        targetY = startPos.y;
        duration = moveDownDuration;
    } else {
        movingUp = true;
        currentY = targetY;
        targetY = startPos.y + increaseYValue;
        duration = moveUpDuration;
    }
    upDownElapsedTime = 0.0f;
    upDownCurrentMoveDuration = duration;
}

void ObjectLoopAnimationController::StepRightAndLeft(float dt) {
    Transform* target = rightAndLeftTarget.Get();
    // Without a target the clock stands still too, unlike in the vertical loop.
    if (!target) return;
    rightLeftElapsedTime += dt;
    const float t = LegProgress(rightLeftElapsedTime, rightLeftCurrentMoveDuration);
    const float turningPoint = movingRight ? rightTargetXValue : leftTargetXValue;
    glm::vec3 position = target->Position();
    position.x = startPosition.x + (turningPoint - startPosition.x) * t;
    target->SetPosition(position);
    if (t < 1.0f) return;
    movingRight = !movingRight;
    rightLeftCurrentMoveDuration = movingRight ? rightMoveDuration : leftMoveDuration;
    rightLeftElapsedTime = 0.0f;
    // The next leg starts from where the target now stands, so only the first leg depends on its
    // initial X.
    startPosition = target->Position();
}

void ObjectLoopAnimationController::StepRotation(float dt) {
    Transform* target = rotateAroundTarget.Get();
    // A zero axis would make a non-unit quaternion that shrinks the object.
    if (!target || rotationAxis == glm::vec3(0.0f)) return;
    const float degrees = rotationDirection * rotateSpeed * dt;
    // Multiplying on the right turns about the target's own axis, whatever its current rotation.
    // At 90 degrees per second a frame of 0.02 seconds adds 1.8 degrees.
    target->SetLocalRotation(target->LocalRotation() *
                             glm::angleAxis(glm::radians(degrees), rotationAxis));
}

}  // namespace zr
