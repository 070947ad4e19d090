#pragma once
// ZombieSleep: zombies nobody can see cost nothing. Beyond the fog's end everything is fog
// colour, and no camera stands further than kCameraReach from the car, so a zombie further from
// the car than both together is out of sight: its animator sleeps (keeping time, posing
// nothing), and as it stands still its shapes cost the physics nothing either. It wakes as the
// car comes within that distance, long before it can be seen or reached, in the pose it would
// have had if it had never slept. Without fog nothing sleeps.
// Corpses the car has left behind freeze: while the driving camera is the live one (it films
// from kDrivingCameraBack behind the car, along the car's heading), a limp body whose hips lie
// kFreezeBehind or more behind the car, and which does not gain on the car, is out of that
// view and cannot meet the car again; its bones rest where they are until its removal. It
// thaws if it comes back within kThawBehind, or when another camera takes over (the end
// camera looks back along the road). Once kSweepBehind behind the car a corpse's bones stop
// sweeping their motion (kept only so that the car cannot pass through them).
// The same rules hold with and without a window, so replays play the same in both.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"

namespace zr {

class Animator;
class CameraManager;
class CarController;
class Transform;
class World;
class ZombieController;

class ZombieSleep {
  public:
    // Further than the fog end from any camera of the level (the end camera stands about
    // 12 units off the car), with room to spare.
    static constexpr float kCameraReach = 30.0f;
    // The driving camera's distance behind the car; behind its plane nothing shows, whatever
    // the lens. The freeze distance adds a body's reach, the camera's downward tilt and its
    // shake, with room to spare.
    static constexpr float kDrivingCameraBack = 9.0f;
    static constexpr float kFreezeBehind = kDrivingCameraBack + 7.0f;
    static constexpr float kThawBehind = kFreezeBehind - 1.0f;
    // Past the car's tail with room to spare: a corpse the car has left needs no swept motion.
    static constexpr float kSweepBehind = 4.0f;

    void Add(ZombieController& zombie);
    // Once per frame, before the animators' LateUpdate.
    void Update(World& world);

  private:
    struct Sleeper {
        Ref<ZombieController> controller;
        Ref<Transform> zombie;
        Ref<Animator> animator;
    };
    struct Road {
        glm::vec3 car{0.0f};
        glm::vec3 heading{0.0f, 0.0f, 1.0f};
        float carSpeed = 0.0f;      // along the heading
        bool unseenBehind = false;  // the driving camera alone films
    };
    static void Settle(ZombieController& corpse, const Road& road);

    std::vector<Sleeper> sleepers_;
    Ref<CarController> car_;
    Ref<CameraManager> cameras_;
    glm::vec3 lastCar_{0.0f};
    bool carSeen_ = false;
};

}  // namespace zr
