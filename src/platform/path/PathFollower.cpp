/*
 * Turns the distance kept in distance_ into a pose on the path: Advance and SetDistance clamp it
 * to the path's length, then Place asks the path for the matching point and tangent.
 */
#include "platform/path/PathFollower.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace zr {

void PathFollower::SetPath(SplinePath* path) {
    path_ = path;
    distance_ = 0.0f;
    if (path) Place();
}

void PathFollower::Advance(float seconds) {
    SplinePath* path = path_.Get();
    if (!path) return;
    // At distance 9 on a path 10 long, speed 4 for 0.5 seconds gives 11, stored as 10.
    distance_ = std::clamp(distance_ + followSpeed * seconds, 0.0f, path->Length());
    Place();
}

void PathFollower::Advance() {
    Advance(GetWorld().time.deltaTime);
}

void PathFollower::SetDistance(float distance) {
    SplinePath* path = path_.Get();
    if (!path) return;
    distance_ = std::clamp(distance, 0.0f, path->Length());
    Place();
}

bool PathFollower::IsAtEnd() const {
    const SplinePath* path = path_.Get();
    return path && distance_ >= path->Length();
}

// Needs a path: the callers check for null first.
void PathFollower::Place() {
    const SplinePath* path = path_.Get();
    // PositionAt and RotationAt with one look-up of the distance.
    glm::vec3 position, tangent;
    path->PositionAndTangentAt(distance_, position, tangent);
    GetTransform().SetPositionAndRotation(position, LookRotation(tangent, glm::vec3(0, 1, 0)));
}

}  // namespace zr
