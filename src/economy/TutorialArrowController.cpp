#include "economy/TutorialArrowController.h"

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

void TutorialArrowController::DeActivateTutorialArrows() {
    ExtensionsMethods::ToggleActivateAll(tutorialArrows, false);
}

}  // namespace zr
