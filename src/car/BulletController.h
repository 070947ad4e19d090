#pragma once
// BulletController: a homing bullet from the bullet pools (Pooling group 0, one pool per
// weapon type). Each frame it flies MovementSpeed toward its aim point, read afresh so it
// follows a moving zombie; within StoppingDistance it calls Shot on the zombie's IShootable
// (a kill, cause Gun) and goes back to its pool. A bullet whose aim point is gone goes back
// without a kill.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/WeaponTypes.h"

namespace zr {

class BulletSettings;
class Pool;

class BulletController : public Component {
  public:
    std::shared_ptr<BulletSettings> bulletSettings;  // designer-set; defaults when null
    WeaponTypes weaponTypes = WeaponTypes::Gun;      // the firing weapon's type: its pool
    Ref<Transform> zombieObject;                     // the shot object (IShootable::ShotObject)
    Ref<Transform> zombieTarget;                     // the point flown to
    static constexpr int bulletPoolIndex = 0;        // the pool group of the bullets

    // Stores the zombie, the aim point and the weapon type, then activates the bullet.
    void InitBullet(Transform& zombie, Transform& targetObject, WeaponTypes weaponType);

    // The frame's flight and, on arrival, the kill and the return to the pool.
    void Update() override;

    // The pool of `weaponType` in the bullet group of Pooling's instance; null, with an error
    // line, when there is none.
    static Pool* GetBulletPool(WeaponTypes weaponType);

  private:
    // Back to the pool; a bullet no pool takes is just deactivated so it cannot hit again.
    void ReturnToPool();
};

}  // namespace zr
