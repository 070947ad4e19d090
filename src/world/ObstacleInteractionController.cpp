/*
 * Sends the outcome of a car contact over BusSystem, so the obstacle needs no reference to the
 * car. The obstacle type alone decides the branch: the shadow, piece, brake and nitro settings
 * have no effect on a Static obstacle.
 */
#include "world/ObstacleInteractionController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"

namespace zr {

void ObstacleInteractionController::Interact(Transform& /*player*/) {
    switch (obstacleType) {
        case ObstacleTypes::Static:
            BusSystem::CallCarDead(CarDeadTypes::Accident);
            return;
        case ObstacleTypes::Breakable:
            if (useFakeShadow) {
                if (Transform* shadow = fakeShadow.Get()) shadow->GetGameObject().SetActive(false);
            }
            ActivateBreakableParts();
            if (slowDownCar) {
                // A saved duration of 0.5 with a multiplier of 2 brakes for 1.0; the strength goes
                // along separately.
                BusSystem::CallHitBrake(SA::GetHitBrakeDuration() * brakeDurationMultiplier,
                                        slowMultiplier);
            }
            if (getNitro) BusSystem::CallCollectNitro(getNitroAmount);
            return;
    }
}

void ObstacleInteractionController::ActivateBreakableParts() {
    for (const Ref<Rigidbody>& part : breakableParts) {
        // Pieces whose reference is empty are skipped.
        if (Rigidbody* body = part.Get()) body->SetKinematic(false);
    }
}

}  // namespace zr
