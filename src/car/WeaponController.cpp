/*
 * Aims and fires in two separate rhythms that meet in closestObject. The physics side,
 * OnTriggerStay, searches for the nearest shape, stores its object there and turns the turret; the
 * frame side, Update, reads it and runs the shot timer. Fire then goes from that object to its
 * IShootable, takes a bullet from the pool and hands it the target. Awake must run first, since it
 * sizes the trigger that starts the searches.
 */
#include "car/WeaponController.h"

#include <algorithm>

#include "car/BulletController.h"
#include "car/IShootable.h"
#include "car/WeaponSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/VectorMath.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tools/ExtensionsMethods.h"
#include "tools/Pool.h"

namespace zr {

namespace {

constexpr const char* kZombieLayer = "Zombie";

// Stands in default settings when none are assigned, so callers need no null check. Their
// CheckLayers of 0 matches no layer, so OnTriggerStay returns early and no target is ever picked.
const WeaponSettings& SettingsOf(const std::shared_ptr<WeaponSettings>& settings) {
    static const WeaponSettings none{};
    return settings ? *settings : none;
}

}  // namespace

void WeaponController::Awake() {
    hits_.reserve(256);  // the busiest crowd in range: searches in play never grow it
    const WeaponSettings& settings = SettingsOf(weaponSettings);
    if (!weaponSettings) LogError("Weapon \"{}\": no WeaponSettings", GetGameObject().GetName());
    sphereVolume = GetGameObject().GetComponent<SphereCollider>();
    if (SphereCollider* sphere = sphereVolume.Get()) {
        sphere->SetRadius(settings.CheckRadiusAmount);
    } else {
        LogError("Weapon \"{}\": no SphereCollider to sense zombies with",
                 GetGameObject().GetName());
    }
    // Starts the timer full: with a FireRate of 0.5 the first ControlFire already has at least 0.5
    // and shoots without a wait.
    elapsedTime = settings.FireRate;
}

void WeaponController::OnTriggerStay(Collider& other) {
    if (!ExtensionsMethods::IsInLayerMask(other.GetGameObject().GetLayer(),
                                          SettingsOf(weaponSettings).CheckLayers)) {
        return;
    }
    FindClosestEnemy();
    if (closestObject) LookAtEnemy();
}

void WeaponController::Update() {
    const GameObject* target = closestObject.Get();
    // CheckLayers decides what can become the target, this layer what is shot at; a target on
    // another layer is only turned toward. The timer also stands still meanwhile.
    if (target && target->GetLayer() == GetWorld().layers.NameToLayer(kZombieLayer)) ControlFire();
}

void WeaponController::FindClosestEnemy() {
    const WeaponSettings& settings = SettingsOf(weaponSettings);
    const glm::vec3 centre = GetTransform().Position();
    PhysicsWorld::Of(GetWorld())
        .OverlapSphere(centre, settings.CheckRadiusAmount, settings.CheckLayers, hits_,
                       QueryTriggers::Include, search_);
    // Only the nearest is wanted: the first of the smallest squared distances, as a minimum
    // search with DistanceComparer finds it, each distance worked out once.
    Collider* nearest = nullptr;
    float nearestSquared = 0.0f;
    for (Collider* hit : hits_) {
        const glm::vec3 to = hit->GetTransform().Position() - centre;
        const float squared = glm::dot(to, to);
        // Squared distances sort like the distances themselves: offsets (3, 0, 4) and (0, 0, 6)
        // give 25 and 36, so the first wins. The strict comparison keeps the earlier hit on a tie,
        // and the null test makes the first hit count whatever nearestSquared holds.
        if (!nearest || squared < nearestSquared) {
            nearest = hit;
            nearestSquared = squared;
        }
    }
    closestObject = nearest ? &nearest->GetGameObject() : nullptr;
    hits_.clear();  // the pointers must not outlive this step
}

void WeaponController::LookAtEnemy() {
    Transform* turret = rotateTarget.Get();
    const GameObject* target = closestObject.Get();
    if (!turret || !target) return;
    const glm::quat look =
        LookRotation(target->GetTransform().Position() - GetTransform().Position());
    // Yaw only: x and z dropped; Slerp normalises what remains.
    const glm::quat yaw(look.w, 0.0f, look.y, 0.0f);
    // The fixed step fits because the turn is driven from OnTriggerStay. Damping 5 with a step of
    // 0.02 s closes 0.1 of the remaining angle per call; the clamp stops a large Damping from
    // turning past the target.
    const float dt = GetWorld().time.fixedDeltaTime;
    turret->SetRotation(
        Slerp(turret->Rotation(), yaw, Clamp01(SettingsOf(weaponSettings).Damping * dt)));
}

void WeaponController::ControlFire() {
    elapsedTime += GetWorld().time.deltaTime;
    if (elapsedTime < SettingsOf(weaponSettings).FireRate) return;
    Fire();
    // Restarts from 0 even when Fire gave up early, so a failed shot also waits a full FireRate
    // before the next try. Time beyond FireRate is dropped: at 0.5 with frames of 0.2 s, shots
    // come every 0.6 s.
    elapsedTime = 0.0f;
}

void WeaponController::Fire() {
    if (ParticleEffect* flash = fireParticle.Get()) flash->Play();

    GameObject* target = closestObject.Get();
    IShootable* shootable = target ? target->GetComponent<IShootable>() : nullptr;
    Transform* shotObject = shootable ? shootable->ShotObject() : nullptr;
    if (!shotObject) {
        LogError("Weapon \"{}\": target \"{}\" leads to nothing to shoot; no shot",
                 GetGameObject().GetName(), target ? target->GetName() : std::string("?"));
        return;
    }
    const WeaponTypes type = SettingsOf(weaponSettings).WeaponType;
    Pool* pool = BulletController::GetBulletPool(type);
    GameObject* bullet = pool ? pool->GetItem() : nullptr;
    if (!bullet) return;  // the pool has logged why
    auto* controller = bullet->GetComponent<BulletController>();
    if (!controller) {
        LogError("Weapon \"{}\": bullet \"{}\" has no BulletController", GetGameObject().GetName(),
                 bullet->GetName());
        // The bullet has already been taken from the pool, so it has to go back before leaving.
        pool->PutItem(*bullet);
        return;
    }
    const Transform* muzzle = bulletSpawn.Get();
    bullet->GetTransform().SetPosition(muzzle ? muzzle->Position() : GetTransform().Position());
    // shootable cannot be null here, because shotObject was obtained through it.
    Transform* aim = shootable->ShotAimPoint();
    controller->InitBullet(*shotObject, aim ? *aim : *shotObject, type);
}

}  // namespace zr
