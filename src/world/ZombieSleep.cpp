#include "world/ZombieSleep.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "car/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "world/CameraManager.h"
#include "world/ZombieController.h"
#include "world/ZombieRagDollController.h"

namespace zr {

void ZombieSleep::Add(ZombieController& zombie) {
    sleepers_.push_back({zombie, zombie.GetTransform(), zombie.animator});
}

void ZombieSleep::Update(World& world) {
    if (!car_) {
        car_ = world.FindFirst<CarController>();
        cameras_ = world.FindFirst<CameraManager>();
    }
    const RenderSettings& look = RenderSettings::Of(world);
    const CarController* car = car_.Get();
    const bool sleepy = car && look.fog;
    const float reach = look.fogEndDistance + kCameraReach;
    const glm::vec3 centre = car ? car->GetTransform().Position() : glm::vec3(0.0f);

    Road road;
    const float dt = world.time.deltaTime;
    if (car && dt > 0.0f) {
        road.car = centre;
        road.heading = car->GetTransform().Forward();
        const CameraManager* cameras = cameras_.Get();
        // The car's speed needs a frame before; until then nothing freezes.
        road.unseenBehind = carSeen_ && (!cameras || cameras->OnlyLive(PlayerCameraTypes::Player));
        road.carSpeed = glm::dot(centre - lastCar_, road.heading) / dt;
        lastCar_ = centre;
        carSeen_ = true;
    }

    for (std::size_t i = 0; i < sleepers_.size();) {
        Sleeper& sleeper = sleepers_[i];
        ZombieController* controller = sleeper.controller.Get();
        if (!controller || controller->isDead) {
            if (Limp(controller)) {
                if (dt > 0.0f) Settle(sleeper, *controller, road, dt);
                ++i;
            } else {
                // Gone, removed or never limp (a world nobody sees): nothing more to look after
                // (a creator spawns each of its zombies once).
                sleeper = std::move(sleepers_.back());
                sleepers_.pop_back();
            }
            continue;
        }
        ++i;
        sleeper.tumbled = sleeper.landed = sleeper.still = sleeper.hipSpeed = 0.0f;
        sleeper.rested = false;
        Animator* animator = sleeper.animator.Get();
        const Transform* zombie = sleeper.zombie.Get();
        if (!animator || !zombie) continue;
        const glm::vec3 offset = zombie->Position() - centre;
        const bool asleep = sleepy && glm::dot(offset, offset) > reach * reach;
        if (asleep != animator->IsAsleep()) asleep ? animator->Sleep() : animator->Wake();
    }
}

bool ZombieSleep::Limp(const ZombieController* corpse) {
    const ZombieRagDollController* ragdoll =
        corpse ? corpse->zombieRagDollController.Get() : nullptr;
    const Rigidbody* hips = ragdoll ? ragdoll->HipBody() : nullptr;
    return hips && hips->IsActiveAndEnabled() && !hips->IsKinematic();
}

void ZombieSleep::Settle(Sleeper& sleeper, ZombieController& corpse, const Road& road, float dt) {
    ZombieRagDollController* ragdoll = corpse.zombieRagDollController.Get();
    const Rigidbody* hips = ragdoll->HipBody();
    const float behind = glm::dot(road.car - hips->GetTransform().Position(), road.heading);
    // Only the car moves fast enough to pass through a bone unless it is swept, and the car
    // never drives back.
    ragdoll->SetSweeping(behind < kSweepBehind);
    // Near the car's path, from kMeetAhead ahead to past its tail, the car may shove it.
    const glm::vec3 offset = hips->GetTransform().Position() - road.car;
    const glm::vec3 side = offset + road.heading * behind;
    const bool left = behind >= kSweepBehind || behind < -kMeetAhead ||
                      side.x * side.x + side.z * side.z > kMeetSide * kMeetSide;
    const glm::vec3 velocity = hips->Velocity();
    const float speed = glm::length(velocity);
    // Bounces in the tumble count for nothing: only a settling or frozen body can be kicked.
    const bool kicked =
        (ragdoll->IsSettling() || ragdoll->IsFrozen()) && speed - sleeper.hipSpeed > kKick;
    sleeper.hipSpeed = speed;
    // A corpse the car may meet tumbles as ever, so that the car shoves it along.
    if (ragdoll->WokenWhileFrozen() || kicked ||
        (ragdoll->IsSettling() && (!left || velocity.y < -kFalling))) {
        // Tumbling again: as after the hit, untouched.
        ragdoll->SetSettling(false);
        if (ragdoll->IsFrozen()) ragdoll->Thaw();
        sleeper.tumbled = sleeper.landed = sleeper.still = 0.0f;
        sleeper.rested = false;
    }
    if (ragdoll->IsFrozen()) {
        if (!sleeper.rested && (!road.unseenBehind || behind < kThawBehind)) ragdoll->Thaw();
        return;
    }

    sleeper.tumbled += dt;
    // Lying: the hips near the height the zombie stood at, or holding their height.
    const Transform* stood = sleeper.zombie.Get();
    const bool lying =
        stood && std::abs(hips->GetTransform().Position().y - stood->Position().y) < kLyingHeight;
    sleeper.landed = lying || std::abs(velocity.y) < kLandedFall ? sleeper.landed + dt : 0.0f;
    if (left && sleeper.tumbled >= kTumbleSeconds && sleeper.landed >= kLandedSeconds)
        ragdoll->SetSettling(true);
    if (ragdoll->IsSettling()) {
        sleeper.still =
            ragdoll->AllBonesSlowerThan(kRestSpeed, kRestSpin) ? sleeper.still + dt : 0.0f;
        if (sleeper.still >= kRestSeconds) {
            ragdoll->Freeze();
            sleeper.rested = true;
            return;
        }
    }

    const bool gaining = glm::dot(velocity, road.heading) > road.carSpeed;
    if (road.unseenBehind && behind >= kFreezeBehind && !gaining) ragdoll->Freeze();
}

}  // namespace zr
