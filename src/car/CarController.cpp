/*
 * Reacts to the car's death, heard on the bus while the component is enabled, by showing the wreck
 * and ending the session.
 */
#include "car/CarController.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleEffect.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"

namespace zr {

namespace {

// A part that is unset or gone is skipped, so the rest of the swap still runs.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void CarController::OnEnable() {
    BusSystem::OnCarDead.Subscribe(this, &CarController::CarDead);
}

void CarController::OnDisable() {
    BusSystem::OnCarDead.Unsubscribe(this, &CarController::CarDead);
}

void CarController::Start() {
    SetActive(brokenBody, false);
}

void CarController::CarDead(CarDeadTypes deadType) {
    SetActive(unBrokenBody, false);
    SetActive(unBrokenWheels, false);
    SetActive(brokenBody, true);
    if (ParticleEffect* crash = crashParticle.Get()) crash->Play();
    SA::EndGame(false, 0.0f, false, true);
    isDead = true;
    // The flags are not cleared here, so deaths of both types leave both set.
    if (deadType == CarDeadTypes::Accident) accident = true;
    if (deadType == CarDeadTypes::Stuck) stuck = true;
}

}  // namespace zr
