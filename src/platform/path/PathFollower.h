#pragma once
// PathFollower: carries its object along a SplinePath. It never moves by itself: only
// Advance (and SetPath / SetDistance, which place the object) move it. Each placement sets
// the object's world position and rotation (facing along the path, world up kept up).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/path/SplinePath.h"

namespace zr {

class PathFollower : public Component {
  public:
    float followSpeed = 0.0f;  // world units per second along the path (negative: backwards)

    SplinePath* GetPath() const { return path_.Get(); }
    // Follows `path` from its start and places the object there now; null stops following.
    void SetPath(SplinePath* path);
    // Moves followSpeed × seconds along the path, stopping at either end. Nothing happens
    // without a path.
    void Advance(float seconds);
    // One frame of the world's scaled time.
    void Advance();
    // Distance from the path's start, in world units.
    float Distance() const { return distance_; }
    // Jumps to `distance` (clamped to the path) and places the object there.
    void SetDistance(float distance);
    // True once the follower stands at the path's end.
    bool IsAtEnd() const;

  private:
    void Place();

    Ref<SplinePath> path_;
    float distance_ = 0.0f;
};

}  // namespace zr
