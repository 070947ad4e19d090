#include "world/ZombieSleep.h"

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

    for (const Sleeper& sleeper : sleepers_) {
        ZombieController* controller = sleeper.controller.Get();
        if (controller && controller->isDead) {
            if (dt > 0.0f) Settle(*controller, road);
            continue;
        }
        Animator* animator = sleeper.animator.Get();
        const Transform* zombie = sleeper.zombie.Get();
        if (!animator || !zombie) continue;
        const glm::vec3 offset = zombie->Position() - centre;
        const bool asleep = sleepy && glm::dot(offset, offset) > reach * reach;
        if (asleep != animator->IsAsleep()) asleep ? animator->Sleep() : animator->Wake();
    }
}

void ZombieSleep::Settle(ZombieController& corpse, const Road& road) {
    ZombieRagDollController* ragdoll = corpse.zombieRagDollController.Get();
    const Rigidbody* hips = ragdoll ? ragdoll->HipBody() : nullptr;
    if (!hips || !hips->IsActiveAndEnabled() || hips->IsKinematic()) return;
    const float behind = glm::dot(road.car - hips->GetTransform().Position(), road.heading);
    // Only the car moves fast enough to pass through a bone unless it is swept, and the car
    // never drives back.
    ragdoll->SetSweeping(behind < kSweepBehind);
    if (ragdoll->IsFrozen()) {
        if (!road.unseenBehind || behind < kThawBehind) ragdoll->Thaw();
        return;
    }
    const bool gaining = glm::dot(hips->Velocity(), road.heading) > road.carSpeed;
    if (road.unseenBehind && behind >= kFreezeBehind && !gaining) ragdoll->Freeze();
}

}  // namespace zr
