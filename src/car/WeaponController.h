#pragma once
// WeaponController: the roof weapon that shoots zombies by itself. Its sphere trigger (on the
// same object, radius CheckRadiusAmount) notices shapes in range; each physics step, per
// overlapping shape on CheckLayers, it picks the nearest such shape's object as the target and
// turns rotateTarget toward it about the vertical axis. Every frame, while the target is on
// the layer "Zombie" (a dead zombie leaves it), it fires a homing bullet every FireRate
// seconds from the bullet pool of its weapon type.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/OverlapMemo.h"

namespace zr {

class Collider;
class ParticleEffect;
class SphereCollider;
class WeaponSettings;

class WeaponController : public Component {
  public:
    std::shared_ptr<WeaponSettings> weaponSettings;  // designer-set
    Ref<Transform> rotateTarget;                     // designer-set: the part that turns
    Ref<Transform> bulletSpawn;                      // designer-set: the muzzle
    Ref<ParticleEffect> fireParticle;                // designer-set: the muzzle flash
    float elapsedTime = 0.0f;                        // seconds since the last shot
    Ref<GameObject> closestObject;                   // the target, or none
    Ref<SphereCollider> sphereVolume;                // found on this object when created
    static constexpr int bulletPoolIndex = 0;        // the pool group of the bullets
    bool canFire = false;                            // kept for the designers; unused

    // Finds the sphere trigger and sizes it; the first shot leaves as soon as there is a target.
    void Awake() override;
    // Per overlapping shape and physics step: a shape on CheckLayers starts a new search and,
    // with a target, a turn toward it.
    void OnTriggerStay(Collider& other) override;
    // Fires at a target still on the "Zombie" layer.
    void Update() override;

    // closestObject = the object of the nearest CheckLayers shape within CheckRadiusAmount, or
    // none.
    void FindClosestEnemy();
    // Turns rotateTarget toward closestObject about the vertical axis by Damping x fixed step.
    void LookAtEnemy();
    // Adds the frame time; at FireRate, fires and starts counting again from 0.
    void ControlFire();
    // Muzzle flash, then a bullet from the pool at the muzzle, sent at the aim point of the
    // target's IShootable.
    void Fire();

  private:
    std::vector<Collider*> hits_;  // reused by every search
    // A step brings one search per shape in the trigger, all alike until something moves.
    OverlapMemo search_;
};

}  // namespace zr
