#pragma once
// ObstacleInteractionController: an obstacle of a level template. On car contact a Static one
// wrecks the car (OnCarDead(Accident)); a Breakable one hides its fake shadow, releases its
// pieces to physics and, as configured, brakes the car and gives nitro. Every contact repeats
// this; the player argument is not used.

#include <vector>

#include "car/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/ObstacleTypes.h"

namespace zr {

class Rigidbody;

class ObstacleInteractionController : public Component, public IInteractable {
  public:
    ObstacleTypes obstacleType = ObstacleTypes::Static;
    bool useFakeShadow = false;  // hide fakeShadow on breaking
    bool slowDownCar = false;    // breaking brakes the car
    bool getNitro = false;       // breaking gives getNitroAmount of nitro
    Ref<Transform> fakeShadow;
    float getNitroAmount = 0.0f;
    float slowMultiplier = 1.0f;                 // brake strength multiplier
    float brakeDurationMultiplier = 1.0f;        // times the saved hit-brake duration
    std::vector<Ref<Rigidbody>> breakableParts;  // start kinematic, held in place

    void Interact(Transform& player) override;
    // Every piece stops being kinematic, in list order; no force is added.
    void ActivateBreakableParts();
};

}  // namespace zr
