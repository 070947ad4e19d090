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
    sleepers_.push_back({zombie, zombie.animator});
}

void ZombieSleep::Update(World& world) {
    if (!car_) {
        car_ = world.FindFirst<CarController>();
        cameras_ = world.FindFirst<CameraManager>();
    }
    // The world keeps its systems for its whole life.
    if (!look_) look_ = &RenderSettings::Of(world);
    const RenderSettings& look = *look_;
    const CarController* car = car_.Get();
    const bool sleepy = car && look.fog;
    const float reach = look.fogEndDistance + kCameraReach;
    const float reachSquared = reach * reach;
    const glm::vec3 centre = car ? car->GetTransform().Position() : glm::vec3(0.0f);

    // The road only matters to limp corpses: worked out when the first one needs it (a world
    // nobody draws has none).
    const float dt = world.time.deltaTime;
    const bool moving = car && dt > 0.0f;
    const bool seenBefore = carSeen_;
    const glm::vec3 lastCar = lastCar_;
    if (moving) {
        lastCar_ = centre;
        carSeen_ = true;
    }
    Road road;
    bool roadKnown = !moving;
    const auto knownRoad = [&]() -> const Road& {
        if (roadKnown) return road;
        roadKnown = true;
        road.car = centre;
        road.heading = car->GetTransform().Forward();
        const CameraManager* cameras = cameras_.Get();
        // The car's speed needs a frame before; until then nothing freezes.
        road.unseenBehind =
            seenBefore && (!cameras || cameras->OnlyLive(PlayerCameraTypes::Player));
        road.carSpeed = glm::dot(centre - lastCar, road.heading) / dt;
        return road;
    };

    for (std::size_t i = 0; i < sleepers_.size();) {
        Sleeper& sleeper = sleepers_[i];
        ZombieController* controller = sleeper.controller.Get();
        if (!controller || controller->isDead) {
            if (Limp(controller)) {
                if (dt > 0.0f) Settle(sleeper, *controller, knownRoad(), dt);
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
        Animator* animator = sleeper.animator.Get();
        if (!animator) continue;
        // A live controller's object, and so its transform, is alive.
        const glm::vec3 offset = controller->GetTransform().Position() - centre;
        const bool asleep = sleepy && glm::dot(offset, offset) > reachSquared;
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
    const glm::vec3 hipAt = hips->GetTransform().Position();
    const float behind = glm::dot(road.car - hipAt, road.heading);
    // Only the car moves fast enough to pass through a bone unless it is swept, and the car
    // never drives back.
    ragdoll->SetSweeping(behind < kSweepBehind);
    // Near the car's path, from kMeetAhead ahead to past its tail, the car may shove it.
    const glm::vec3 offset = hipAt - road.car;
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
    const bool lying = std::abs(hipAt.y - corpse.GetTransform().Position().y) < kLyingHeight;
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
