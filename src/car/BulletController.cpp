/*
 * Flies a pooled bullet to its aim point and delivers the hit. InitBullet arms it; each Update
 * then steps toward the target and, once close enough, calls Shot and gives the bullet back. The
 * weapon type stored at arming picks the pool it returns to, so it must stay unchanged in flight.
 */
#include "car/BulletController.h"

#include <glm/geometric.hpp>

#include "car/BulletSettings.h"
#include "car/IShootable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tools/Pooling.h"

namespace zr {

void BulletController::InitBullet(Transform& zombie, Transform& targetObject,
                                  WeaponTypes weaponType) {
    zombieObject = &zombie;
    zombieTarget = &targetObject;
    weaponTypes = weaponType;
    // Activation comes last, so the bullet never wakes with the previous shot's target.
    GetGameObject().SetActive(true);
}

void BulletController::Update() {
    Transform* target = zombieTarget.Get();
    if (!target) {
        ReturnToPool();
        return;
    }
    static const BulletSettings defaults{};
    const BulletSettings& settings = bulletSettings ? *bulletSettings : defaults;
    const float dt = GetWorld().time.deltaTime;

    Transform& self = GetTransform();
    const glm::vec3 toTarget = target->Position() - self.Position();
    const float length = glm::length(toTarget);
    // On top of the aim point the length is near zero, and dividing by it would give NaN; a zero
    // direction leaves the bullet in place.
    const glm::vec3 direction = length > 0.00001f ? toTarget / length : glm::vec3(0.0f);
    // Along the bullet's own axes: the templates carry no rotation.
    self.Translate(self.TransformDirection(direction * settings.MovementSpeed * dt));

    // Measured after the step: at speed 30 and a 0.02 s frame, a bullet 1.5 away moves 0.6 and
    // hits at 0.9 with the default distance of 1.
    if (glm::distance(self.Position(), target->Position()) > settings.StoppingDistance) return;
    if (Transform* zombie = zombieObject.Get()) {
        if (auto* shootable = zombie->GetGameObject().GetComponent<IShootable>()) shootable->Shot();
    }
    ReturnToPool();
}

Pool* BulletController::GetBulletPool(WeaponTypes weaponType) {
    Pooling* pooling = Pooling::Instance();
    if (!pooling) {
        LogError("Bullets: no Pooling in the scene");
        return nullptr;
    }
    const auto group = static_cast<std::size_t>(bulletPoolIndex);
    const auto index = static_cast<std::size_t>(weaponType);
    // A negative weapon type becomes a huge unsigned index and fails the bounds test too.
    if (group >= pooling->PoolSettings.size() ||
        index >= pooling->PoolSettings[group].PoolObjects.size() ||
        !pooling->PoolSettings[group].PoolObjects[index]) {
        LogError("Bullets: pool group {} has no pool for weapon type {} ({})", bulletPoolIndex,
                 static_cast<int>(weaponType), ToString(weaponType));
        return nullptr;
    }
    return pooling->PoolSettings[group].PoolObjects[index].get();
}

void BulletController::ReturnToPool() {
    GameObject& self = GetGameObject();
    Pool* pool = GetBulletPool(weaponTypes);
    if (!pool || !pool->PutItem(self)) self.SetActive(false);
}

}  // namespace zr
