/*
 * Leads the player through timed driving hints on level 0 and forced purchases on level 1. Events
 * from SA and BusSystem start the hints; coroutines or a closing event hide them again. The
 * obstacle steps are chained by raising OnActivateObstacleTutorial, which this class also handles,
 * so other subscribers such as the arrows follow the same signal. On level 1 a purchase advances
 * currentUpgradeTutorialIndex, saves it and calls ControlTutorialStatus, which chooses between the
 * next button and the start button.
 */
#include "economy/TutorialManager.h"

#include "car/CarSettings.h"
#include "economy/UpgradeManager.h"
#include "platform/log/Log.h"
#include "shell/SA.h"
#include "shell/SaveLimits.h"
#include "tools/BusSystem.h"
#include "tools/ExtensionsMethods.h"
#include "tools/OptionsHolderManager.h"

namespace zr {
namespace {

constexpr int kSwerveLevel = 0;
constexpr int kUpgradeLevel = 1;
constexpr int kUpgradeSteps = 6;               // two purchases on each of the first three buttons
constexpr float kUpgradeTutorialDelay = 0.1f;  // after the buttons' own first refresh

// Creates a default record when none exists yet, so callers can write a field without checking the
// optional first.
SaveData& Record() {
    if (!SA::SaveData) SA::SaveData.emplace();
    return *SA::SaveData;
}

// An empty or destroyed reference is skipped, so a scene may leave a hint unset.
void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void TutorialManager::OnEnable() {
    SA::onStart.Subscribe(this, &TutorialManager::ActivateControlSwerveTutorial);
    BusSystem::OnActivateControlBoostTutorial.Subscribe(
        this, &TutorialManager::ActivateControlBoostTutorial);
    BusSystem::OnActivateObstacleTutorial.Subscribe(this,
                                                    &TutorialManager::ActivateObstaclesTutorial);
    BusSystem::OnDeActivateBoostTutorial.Subscribe(this, &TutorialManager::DeActivateBoostTutorial);
    // The three purchase events share one handler that does not ask what was bought. The order of
    // purchases holds because ControlTutorialStatus leaves only the current step's button enabled.
    BusSystem::OnUpgradeIncome.Subscribe(this, &TutorialManager::UpgradeTutorialControl);
    BusSystem::OnUpgradeBoost.Subscribe(this, &TutorialManager::UpgradeTutorialControl);
    BusSystem::OnUpgradePower.Subscribe(this, &TutorialManager::UpgradeTutorialControl);
}

void TutorialManager::OnDisable() {
    SA::onStart.Unsubscribe(this, &TutorialManager::ActivateControlSwerveTutorial);
    BusSystem::OnActivateControlBoostTutorial.Unsubscribe(
        this, &TutorialManager::ActivateControlBoostTutorial);
    BusSystem::OnActivateObstacleTutorial.Unsubscribe(this,
                                                      &TutorialManager::ActivateObstaclesTutorial);
    BusSystem::OnDeActivateBoostTutorial.Unsubscribe(this,
                                                     &TutorialManager::DeActivateBoostTutorial);
    BusSystem::OnUpgradeIncome.Unsubscribe(this, &TutorialManager::UpgradeTutorialControl);
    BusSystem::OnUpgradeBoost.Unsubscribe(this, &TutorialManager::UpgradeTutorialControl);
    BusSystem::OnUpgradePower.Unsubscribe(this, &TutorialManager::UpgradeTutorialControl);
}

void TutorialManager::Start() {
    Show(swerveTutorial, false);
    Show(boostTutorial, false);
    if (SA::GetLevel() == kUpgradeLevel) {
        Show(startButton, false);
        // Restored before the delayed ActivateUpgradeTutorial reads it: a player who left after
        // three purchases resumes at step 3, on button 1.
        currentUpgradeTutorialIndex = Record().upgradeTutorialIndex;
    }
    Invoke(&TutorialManager::ActivateUpgradeTutorial, kUpgradeTutorialDelay);
}

// --- swerve and obstacle tutorials -----------------------------------------------------------

void TutorialManager::ActivateControlSwerveTutorial() {
    if (SA::GetLevel() != kSwerveLevel) return;
    Record().showedSwerveTutorial = true;
    SA::Save();
    Show(swerveTutorial, true);
    StartRoutine(DeActivateSwerveTutorial());
}

Routine TutorialManager::DeActivateSwerveTutorial() {
    co_await WaitSeconds(swerveTutorialDeActiveDelay);
    Show(swerveTutorial, false);
    if (!triggeredByView)
        BusSystem::CallActivateObstacleTutorial(ObstacleTutorials::KillZombieForEarnMoney);
}

// Runs for steps raised by the timers below and for those raised elsewhere, since both arrive
// through the bus event. Steering goes off before the reset is requested, and the routine started
// last gives it back.
void TutorialManager::ActivateObstaclesTutorial(ObstacleTutorials obstacleTutorial) {
    ExtensionsMethods::ActivateAtIndex(obstacleTutorials, static_cast<int>(obstacleTutorial));
    if (obstacleTutorial == ObstacleTutorials::KillZombieForEarnMoney) {
        SetCanSwerve(false);
        BusSystem::CallResetCarSwerve(resetCarDuration);
    } else if (triggeredByView && SA::IsGame()) {
        SetCanSwerve(true);  // an obstacle ahead while the zombie step holds the wheel
    }
    StartRoutine(DeActivateObstacleTutorial(obstacleTutorial));
}

Routine TutorialManager::DeActivateObstacleTutorial(ObstacleTutorials obstacleTutorial) {
    float arrowDelay = 0.0f;
    float panelDelay = 0.0f;
    float stepLength = 0.0f;
    switch (obstacleTutorial) {
        case ObstacleTutorials::KillZombieForEarnMoney:
            arrowDelay = crashZombieArrowDeActivateDelay;
            panelDelay = crashZombiePanelDeActivateDelay;
            stepLength = crashZombieDeActivateDelay;
            break;
        case ObstacleTutorials::AvoidObstacles:
            arrowDelay = avoidObstaclesDeActivateDelay;
            panelDelay = avoidObstaclesDeActivateDelay;
            stepLength = avoidObstaclesDeActivateDelay;
            break;
    }
    // A step started by what comes into view may cut the one before short: that one's timers
    // must not hide the new step's arrow and panel.
    if (triggeredByView) {
        if (arrowRoutine_) StopRoutine(arrowRoutine_);
        if (panelRoutine_) StopRoutine(panelRoutine_);
    }
    // Arrow and panel get routines of their own because their delays differ from the step's
    // length. With the defaults, the KillZombieForEarnMoney panel goes after a wait of 0 s, its
    // arrow after 2.25 s, and the step ends after 4 s. The handles are kept so that a later step
    // can stop them.
    arrowRoutine_ = StartRoutine(DeActivateObstacleArrow(arrowDelay));
    panelRoutine_ = StartRoutine(DeActivateObstaclePanel(panelDelay));
    co_await WaitSeconds(stepLength);
    // AvoidObstacles is the last step. Without this exit it would raise itself again at the end of
    // its own wait, and the chain would never finish.
    if (obstacleTutorial != ObstacleTutorials::KillZombieForEarnMoney) co_return;
    // A run that ended meanwhile has stopped the car; steering it again would move the wreck.
    if (SA::IsGame()) SetCanSwerve(true);
    if (!triggeredByView)
        BusSystem::CallActivateObstacleTutorial(ObstacleTutorials::AvoidObstacles);
}

Routine TutorialManager::DeActivateObstacleArrow(float duration) {
    co_await WaitSeconds(duration);
    BusSystem::CallDeActivateTutorialArrows();
}

Routine TutorialManager::DeActivateObstaclePanel(float duration) {
    co_await WaitSeconds(duration);
    ExtensionsMethods::ToggleActivateAll(obstacleTutorials, false);
}

// Writes to the CarSettings held by the registry, not to a field of this class, so steering stays
// off until something sets the flag again.
void TutorialManager::SetCanSwerve(bool on) {
    OptionsHolderManager* registry = OptionsHolderManager::Instance.Get();
    CarSettings* car = registry ? registry->CarSettings.get() : nullptr;
    if (!car) {
        LogWarning("TutorialManager: no CarSettings registered; steering not switched");
        return;
    }
    car->SwerveSettings.CanSwerve = on;
}

// --- boost hint ------------------------------------------------------------------------------

void TutorialManager::ActivateControlBoostTutorial() {
    // On other levels the flag below stays false, which makes DeActivateBoostTutorial do nothing
    // there.
    if (SA::GetLevel() != kSwerveLevel) return;
    Record().showedBoostTutorial = true;
    SA::Save();
    isBoostTutorialPlaying = true;
    Show(boostTutorial, true);
}

void TutorialManager::DeActivateBoostTutorial() {
    if (isBoostTutorialPlaying) Show(boostTutorial, false);
}

// --- upgrade tutorial ------------------------------------------------------------------------

void TutorialManager::ActivateUpgradeTutorial() {
    if (SA::GetLevel() == kUpgradeLevel) ControlTutorialStatus();
}

void TutorialManager::UpgradeTutorialControl() {
    if (SA::GetLevel() != kUpgradeLevel || !canControlUpgradeTutorial) return;
    currentUpgradeTutorialIndex = SaveLimits::Add(currentUpgradeTutorialIndex, 1);
    // Stored and saved before the menu changes, so leaving right after a purchase does not repeat
    // its step. Past the last step the count still grows, and ControlTutorialStatus then goes
    // straight to its closing part.
    Record().upgradeTutorialIndex = currentUpgradeTutorialIndex;
    SA::Save();
    ControlTutorialStatus();
}

// Starts from a clean state by disabling every button and hiding its hints, then enables at most
// one. The early return leaves the start button hidden, as Start left it; every other path ends by
// showing it.
void TutorialManager::ControlTutorialStatus() {
    for (const Ref<UpgradeManager>& entry : upgradeButtons) {
        UpgradeManager* button = entry.Get();
        if (!button) continue;
        button->DisableButton();
        Show(button->upgradeTutorial, false);
        Show(button->tutorialHand, false);
    }
    if (currentUpgradeTutorialIndex < kUpgradeSteps) {
        // Two steps per button: 0 and 1 give button 0, 2 and 3 give 1, 4 and 5 give 2. The first
        // case also catches a negative step from the save, where -4 / 2 would give -2 and index
        // outside the vector.
        const int index = currentUpgradeTutorialIndex <= 1 ? 0 : currentUpgradeTutorialIndex / 2;
        // A list that is too short and an empty entry both end as null, so one check below covers
        // them.
        UpgradeManager* button = index < static_cast<int>(upgradeButtons.size())
                                     ? upgradeButtons[static_cast<std::size_t>(index)].Get()
                                     : nullptr;
        // The start button stays hidden only while the step's purchase can be made: without
        // the button, or short of its price (a save from before a purchase was complete, an
        // edited balance), the menu would be locked for good.
        if (button && !button->IsMaxLevel() && SA::GetMoneys() >= button->GetCostAmount()) {
            button->EnableButton();
            Show(button->upgradeTutorial, true);
            Show(button->tutorialHand, true);
            return;
        }
        if (!button) {
            LogError("TutorialManager: no upgrade button {} for tutorial step {}; tutorial skipped",
                     index, currentUpgradeTutorialIndex);
        } else {
            LogInfo(
                "TutorialManager: tutorial step {} cannot be bought (price {}, balance {}); start "
                "button shown",
                currentUpgradeTutorialIndex, button->GetCostAmount(), SA::GetMoneys());
        }
    }
    for (const Ref<UpgradeManager>& entry : upgradeButtons) {
        if (UpgradeManager* button = entry.Get()) Show(button->tutorialHand, false);
    }
    // The first loop disabled the buttons, so they need this refresh to return to normal before
    // the start button appears.
    BusSystem::CallRefreshUpgradeValues();
    Show(startButton, true);
}

}  // namespace zr
