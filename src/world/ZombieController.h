#pragma once
// ZombieController: the heart of one zombie. Its first frame prepares it (ragdoll off, blood
// colour, income text hidden); OnZombieDead runs the death sequence: kill counted and saved,
// kill text, nitro, dead look and layer, ragdoll, blood, money, a "+N" income text for one
// second, the car's hit brake (rammed only) and the combo; the corpse goes after the delay.
// A zombie dies once: later death reports (a bullet still in flight) change nothing. The death
// also leaves a fading blood stain on the road when the zombie has one.
// For the roof weapon it is an IShootable: bullets fly to bulletTarget and kill with cause Gun.

#include <memory>
#include <vector>

#include "car/IShootable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/DeadTypes.h"

namespace zr {

class Animator;
class CapsuleCollider;
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
class Text;
class TweenAnimation;
class ZombieFollowController;
class ZombieRagDollController;
class ZombieSettings;
struct Material;

class ZombieController : public Component, public IShootable {
  public:
    // Designer-set.
    std::shared_ptr<ZombieSettings> zombieSettings;
    Ref<ZombieRagDollController> zombieRagDollController;
    Ref<ZombieFollowController> zombieFollowController;
    bool isDead = false;                   // set by the death sequence
    float getNitroAmount = 0.0f;           // nitro given on death; written by the spawn point
    Ref<TweenAnimation> incomeAnimation;   // on the income text's object
    Ref<Text> incomeText;                  // "+" and the income amount
    Ref<GameObject> zombieObject;          // the body; layer "DeadZombie" on death
    Ref<GameObject> fakeShadow;            // hidden on death
    std::shared_ptr<Material> deadZombie;  // the dead look
    Ref<Animator> animator;                // off while ragdolling
    Ref<Transform> bulletTarget;           // aim point for bullets; layer "DeadZombie" on death
    Ref<Transform> hitForceDirection;      // forward axis = ragdoll push direction
    Ref<GameObject> ragDollHip;            // root of the ragdoll bones
    Ref<Rigidbody> mainRigidbody;
    Ref<CapsuleCollider> mainCapsuleCollider;
    std::vector<Ref<ParticleEffect>> deadParticle;  // blood effects by ZombieBloodTypes
    Ref<ParticleEffect> deathFeedback;              // played on every death
    // The body's renderers; each takes deadZombie on death (those without a material stay).
    std::vector<Ref<MeshRenderer>> skinnedMeshRenderer;
    int activeParticleIndex = 0;  // from BloodType
    // A stain on the road under the death, hidden until then; it fades out over
    // bloodDecalSeconds (its material is its own, so each stain fades alone).
    Ref<MeshRenderer> bloodDecal;
    float bloodDecalSeconds = 2.8f;

    // RagDollModeOff, then the blood effect index from the settings.
    void InitZombie();
    // Collects the ragdoll parts and switches the ragdoll off.
    void RagDollModeOff();
    // The death sequence (see above); deadType Car also brakes the car.
    void OnZombieDead(DeadTypes deadType);

    // Timed routines of the death: after DisableDeadZombieDelay seconds the whole zombie is
    // deactivated; after 1 second the income text is hidden.
    Routine DisableDeadZombie();
    Routine DisableIncomeText();

    // First frame: InitZombie, then the income text paused and hidden.
    void Start() override;

    // IShootable: this object, bulletTarget, and OnZombieDead(Gun).
    Transform* ShotObject() override { return &GetTransform(); }
    Transform* ShotAimPoint() override { return bulletTarget.Get(); }
    void Shot() override { OnZombieDead(DeadTypes::Gun); }

  private:
    void StainTheRoad();
};

}  // namespace zr
