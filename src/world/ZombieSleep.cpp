#include "world/ZombieSleep.h"

#include <glm/geometric.hpp>

#include "car/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"

namespace zr {

void ZombieSleep::Add(Transform& zombie, Animator& animator) {
    sleepers_.push_back({zombie, animator});
}

void ZombieSleep::Update(World& world) {
    if (!car_) car_ = world.FindFirst<CarController>();
    const RenderSettings& look = RenderSettings::Of(world);
    const CarController* car = car_.Get();
    const bool sleepy = car && look.fog;
    const float reach = look.fogEndDistance + kCameraReach;
    const glm::vec3 centre = car ? car->GetTransform().Position() : glm::vec3(0.0f);
    for (const Sleeper& sleeper : sleepers_) {
        Animator* animator = sleeper.animator.Get();
        const Transform* zombie = sleeper.zombie.Get();
        if (!animator || !zombie) continue;
        const glm::vec3 offset = zombie->Position() - centre;
        const bool asleep = sleepy && glm::dot(offset, offset) > reach * reach;
        if (asleep != animator->IsAsleep()) asleep ? animator->Sleep() : animator->Wake();
    }
}

}  // namespace zr
