#pragma once
// ZombieSleep: zombies nobody can see cost nothing. Beyond the fog's end everything is fog
// colour, and no camera stands further than kCameraReach from the car, so a zombie further from
// the car than both together is out of sight: its animator sleeps (keeping time, posing
// nothing), and as it stands still its shapes cost the physics nothing either. It wakes as the
// car comes within that distance, long before it can be seen or reached, in the pose it would
// have had if it had never slept. Without fog nothing sleeps. The same rule holds with and
// without a window, so replays play the same in both.

#include <vector>

#include "platform/core/Ref.h"

namespace zr {

class Animator;
class CarController;
class Transform;
class World;

class ZombieSleep {
  public:
    // Further than the fog end from any camera of the level (the end camera stands about
    // 12 units off the car), with room to spare.
    static constexpr float kCameraReach = 30.0f;

    void Add(Transform& zombie, Animator& animator);
    // Once per frame, before the animators' LateUpdate.
    void Update(World& world);

  private:
    struct Sleeper {
        Ref<Transform> zombie;
        Ref<Animator> animator;
    };
    std::vector<Sleeper> sleepers_;
    Ref<CarController> car_;
};

}  // namespace zr
