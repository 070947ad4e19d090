/*
 * Switches tutorial arrows on and off from two bus events and keeps the active ones over a target.
 * Start hides them all, an activation event shows the one at the tutorial's index, and LateUpdate
 * moves it until the target comes near, when target is cleared and the arrows are hidden.
 */
#include "economy/TutorialArrowController.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "tools/BusSystem.h"
#include "tools/ExtensionsMethods.h"

namespace zr {

void TutorialArrowController::OnEnable() {
    BusSystem::OnActivateObstacleTutorial.Subscribe(
        this, &TutorialArrowController::ActivateTutorialArrow);
    BusSystem::OnDeActivateTutorialArrows.Subscribe(
        this, &TutorialArrowController::DeActivateTutorialArrows);
}

void TutorialArrowController::OnDisable() {
    BusSystem::OnActivateObstacleTutorial.Unsubscribe(
        this, &TutorialArrowController::ActivateTutorialArrow);
    BusSystem::OnDeActivateTutorialArrows.Unsubscribe(
        this, &TutorialArrowController::DeActivateTutorialArrows);
}

void TutorialArrowController::Start() {
    DeActivateTutorialArrows();
}

void TutorialArrowController::ActivateTutorialArrow(ObstacleTutorials tutorial) {
    ExtensionsMethods::ActivateAtIndex(tutorialArrows, static_cast<int>(tutorial));
}

void TutorialArrowController::LateUpdate() {
    const Transform* point = target.Get();
    const Camera* camera = cam.Get();
    const Canvas* onto = canvas.Get();
    if (!point || !camera || !onto) return;
    const glm::vec3 tip = point->Position() + glm::vec3(0.0f, targetHeight, 0.0f);
    if (camera->WorldToScreenPoint(tip).z < reachedDistance) {
        // Reached: an arrow hanging over the car would cover the road.
        target.Reset();
        // With target cleared, the next call returns early, so an arrow activated later is not
        // hidden by this test until a new target is set.
        DeActivateTutorialArrows();
        return;
    }
    // The arrow's drawn tip (bob included) sits tipOffset below its centre: lift it so the
    // arrow points at the thing instead of covering it.
    const glm::vec3 at = ExtensionsMethods::WorldToUISpace(*onto, tip, *camera) +
                         glm::vec3(0.0f, tipOffset * onto->GetTransform().LossyScale().y, 0.0f);
    for (const Ref<GameObject>& arrow : tutorialArrows) {
        if (GameObject* shown = arrow.Get(); shown && shown->ActiveSelf()) {
            shown->GetTransform().SetPosition(at);
        }
    }
}

void TutorialArrowController::DeActivateTutorialArrows() {
    ExtensionsMethods::ToggleActivateAll(tutorialArrows, false);
}

}  // namespace zr
