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
// Corpses come to rest: once a limp body has tumbled kTumbleSeconds and its hips have lain
// low or held their height for kLandedSeconds (no body in free fall can hold it: gravity
// changes its fall by more than 2 * kLandedFall in that time), its bones are damped (a body on
// tarmac loses its energy). Once every bone has stayed slower than kRestSpeed and kRestSpin for
// kRestSeconds it freezes where it lies, seen or not, until its removal. A corpse near the car's
// path (up to kMeetAhead ahead, kMeetSide aside, until kSweepBehind behind) does not settle: the
// car shoves it as ever. Coming near, a kick, a fall or a touch (for a frozen body) undoes the
// damping and the tumble starts over.
// The same rules hold with and without a window, so replays play the same in both. A world
// whose frames nobody draws has no limp bodies (ZombieRagDollController): nothing to settle.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"

namespace zr {

class Animator;
class CameraManager;
class CarController;
struct RenderSettings;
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
    // The impact tumble is never touched.
    static constexpr float kTumbleSeconds = 0.5f;
    static constexpr float kLandedFall = 0.3f;  // hips' vertical speed, units a second
    static constexpr float kLandedSeconds = 0.1f;
    // Hips this near the height the zombie stood at lie on its ground (a standing zombie's are
    // about 1 up, a corpse's lying flat 0.1-0.3; one fallen off a higher place is below).
    static constexpr float kLyingHeight = 0.35f;
    // A bone this fast moves under 5 mm a frame: a body lying this still shows no motion when
    // held. A bone whose centre holds still while it turns is the joints' jitter against the
    // ground (the centre of a limb turning about its joint moves): that may go on up to
    // kRestSpin, which is most of what corpses on the ground show.
    static constexpr float kRestSpeed = 0.3f;
    static constexpr float kRestSpin = 2.0f;  // radians a second
    static constexpr float kRestSeconds = 0.1f;
    // Hips gaining this much speed in a frame were kicked (gravity and the ground give less
    // than a tenth of it); falling this fast they lost their support.
    static constexpr float kKick = 1.5f;
    static constexpr float kFalling = 1.5f;
    // The car's path: a quarter second at its top speed (35 units a second) ahead, and aside
    // its half width, a body's reach and its swerve in that time.
    static constexpr float kMeetAhead = 9.0f;
    static constexpr float kMeetSide = 4.5f;

    void Add(ZombieController& zombie);
    // Once per frame, before the animators' LateUpdate.
    void Update(World& world);

  private:
    struct Sleeper {
        Ref<ZombieController> controller;  // its transform is the zombie's root
        Ref<Animator> animator;
        // A corpse's settling: seconds since its death or its last kick, seconds its hips held
        // their height, seconds all its bones were slow, its hips' speed a frame before.
        float tumbled = 0.0f;
        float landed = 0.0f;
        float still = 0.0f;
        float hipSpeed = 0.0f;
        bool rested = false;  // frozen where it came to rest
    };
    struct Road {
        glm::vec3 car{0.0f};
        glm::vec3 heading{0.0f, 0.0f, 1.0f};
        float carSpeed = 0.0f;      // along the heading
        bool unseenBehind = false;  // the driving camera alone films
    };
    // A dead zombie whose bones the physics moves (still in play, in a world that draws).
    static bool Limp(const ZombieController* corpse);
    // For a Limp corpse only.
    static void Settle(Sleeper& sleeper, ZombieController& corpse, const Road& road, float dt);

    std::vector<Sleeper> sleepers_;
    Ref<CarController> car_;
    Ref<CameraManager> cameras_;
    const RenderSettings* look_ = nullptr;
    glm::vec3 lastCar_{0.0f};
    bool carSeen_ = false;
};

}  // namespace zr
