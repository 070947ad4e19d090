#pragma once
// ZombieFollowController: the chase. Zombies stand still until a play session starts; from then
// on, while a shape on the settings' CheckLayers overlaps the zombie's sphere trigger, each
// physics step turns the zombie toward the nearest such shape and walks it there on the
// horizontal plane. A won session stops the chase; after a loss zombies go on chasing the wreck.
// The first detection fires Walk (or Idle when nothing was found) once per zombie life.
// A physics step moves the zombie once, however many of the car's shapes overlap the sphere.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class SphereCollider;
class ZombieAnimationController;
class ZombieSettings;

class ZombieFollowController : public Component {
  public:
    std::shared_ptr<ZombieSettings> zombieSettings;            // designer-set
    Ref<ZombieAnimationController> zombieAnimationController;  // designer-set
    float moveSpeed = 5.0f;                                    // world units per second
    bool canFollow = false;              // false on the first frame, true when a session starts
    Ref<GameObject> target;              // the nearest detected object, or none
    Ref<SphereCollider> sphereCollider;  // this object's own detection sphere
    bool hasPlayedAnimation = false;

    // Session hooks: a start allows chasing; only a win forbids it again.
    void ActivateCanFollow();
    void DeActivateCanFollow(bool win);

    // target := the object of the nearest shape on CheckLayers within CheckRadiusAmount.
    void FindClosestEnemy();
    // Turns toward target about the vertical axis, at Damping per second.
    void LookAtEnemy(float dt);
    // Walks toward target on the horizontal plane at moveSpeed.
    void MoveTowardsTarget(float dt);

    void OnEnable() override;   // joins SA::onStart and SA::onEnd
    void OnDisable() override;  // leaves both
    void Start() override;      // canFollow off; the sphere takes CheckRadiusAmount
    // Each physics step while another shape overlaps this object's trigger: the chase step.
    void OnTriggerStay(Collider& other) override;

  private:
    double steppedAt_ = -1.0;  // fixed time of the last chase step
};

}  // namespace zr
