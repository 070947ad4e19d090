#pragma once
// BusSystem: the game's static event bus. Each event is a public handler list that components
// subscribe to when enabled and unsubscribe from when disabled, plus a Call raiser. The lists
// live for the whole app run (scene loads do not touch them). Payload pointers are passed on
// as given, never kept. Main thread only.
//
//   BusSystem::OnAddMoneys.Subscribe(this, &EconomyManager::AddMoneys);
//   BusSystem::CallAddMoneys(25);

#include <cstdint>

#include "platform/tween/Ease.h"
#include "tools/CarDeadTypes.h"
#include "tools/FeedbackTypes.h"
#include "tools/HandlerList.h"
#include "tools/ObstacleTutorials.h"
#include "tools/PlayerCameraTypes.h"

namespace zr {

class SplinePath;
class Transform;

class BusSystem {
  public:
    BusSystem() = delete;
    // Money gained (negative: spent)
    static inline HandlerList<std::int32_t> OnAddMoneys;
    // Balance back to 0
    static inline HandlerList<> OnResetMoneys;
    // Balance changes from oldMoney to newMoney
    static inline HandlerList<std::int32_t, std::int32_t> OnSetMoneys;
    // Blend to that camera over duration seconds
    static inline HandlerList<PlayerCameraTypes, float> OnChangeCameraType;
    // That camera follows hitPerson
    static inline HandlerList<PlayerCameraTypes, Transform*> OnSetCameraFollow;
    // Declared only: nothing raises or handles it
    static inline HandlerList<float> OnSetFinishLinePosition;
    // The car reached the finish; target is its position marker
    static inline HandlerList<Transform*> OnPlayerArriveFinishLine;
    // Show the saved car model
    static inline HandlerList<> OnSetCarType;
    // New target speed and acceleration rate
    static inline HandlerList<float, float> OnSetCarMaxSpeed;
    // Steering offset and body back to rest over duration seconds
    static inline HandlerList<float> OnResetCarSwerve;
    // Nitro added to the meter
    static inline HandlerList<float> OnCollectNitro;
    // Nitro bar to current/max over duration seconds
    static inline HandlerList<float, float, float> OnSetNitroFill;
    // One kill for the combo
    static inline HandlerList<> OnGetCombo;
    // Speed meter reading (every driving frame)
    static inline HandlerList<float, float> OnSetCarSpeedMeter;
    // Brake for breakDuration seconds
    static inline HandlerList<float, float> OnHitBrake;
    // The car is wrecked
    static inline HandlerList<CarDeadTypes> OnCarDead;
    // Declared only: nothing raises or handles it
    static inline HandlerList<SplinePath*> OnSetSpline;
    // Declared only: nothing raises or handles it
    static inline HandlerList<Transform*, float, Ease> OnMovePlayerPosition;
    // Car model moves amount forward over duration seconds
    static inline HandlerList<float, float> OnIncreaseCarForwardPos;
    // Car and body rotation back to zero
    static inline HandlerList<float, Ease> OnResetCarBodyRotation;
    // Front wheels' steering back to zero
    static inline HandlerList<float, Ease> OnResetCarWheelRotation;
    // Show the saved car parts
    static inline HandlerList<> OnControlCarParts;
    // A Power upgrade was bought
    static inline HandlerList<> OnUpgradePower;
    // A Boost upgrade was bought
    static inline HandlerList<> OnUpgradeBoost;
    // An Income upgrade was bought
    static inline HandlerList<> OnUpgradeIncome;
    // Upgrade buttons recompute cost and state
    static inline HandlerList<> OnRefreshUpgradeValues;
    // Show that collect feedback (a random one when random)
    static inline HandlerList<FeedbackTypes, bool> OnActivateCollectFeedback;
    // Hide every collect feedback
    static inline HandlerList<> DeActivateAllCollectFeedbacks;
    // Spawn a floating kill text
    static inline HandlerList<> OnCreateEnemyKillCounterText;
    // Nitro meter full: show the boost tutorial
    static inline HandlerList<> OnActivateControlBoostTutorial;
    // Nitro started: hide the boost tutorial
    static inline HandlerList<> OnDeActivateBoostTutorial;
    // Start that obstacle tutorial and its arrow
    static inline HandlerList<ObstacleTutorials> OnActivateObstacleTutorial;
    // Hide every tutorial arrow
    static inline HandlerList<> OnDeActivateTutorialArrows;

    // Raisers: call every handler of the event's list as it is when the raise begins.
    static void CallAddMoneys(std::int32_t amount);
    static void CallResetMoneys();
    static void CallSetMoneys(std::int32_t oldMoney, std::int32_t newMoney);
    static void CallChangeCameraType(PlayerCameraTypes playerCameraType, float duration);
    static void CallSetCameraFollow(PlayerCameraTypes playerCameraType, Transform* hitPerson);
    static void CallSetFinishLinePosition(float value);
    static void CallPlayerArriveFinishLine(Transform* target);
    static void CallSetCarType();
    static void CallSetCarMaxSpeed(float maxSpeed, float acceleration);
    static void CallResetCarSwerve(float duration);
    static void CallCollectNitro(float amount);
    static void CallSetNitroFill(float current, float max, float duration);
    static void CallGetCombo();
    static void CallSetCarSpeedMeter(float current, float max);
    static void CallHitBrake(float breakDuration, float breakMultiplier);
    static void CallCarDead(CarDeadTypes deadType);
    static void CallSetSpline(SplinePath* spline);
    static void CallMovePlayerPosition(Transform* target, float duration, Ease ease);
    static void CallIncreaseCarForwardPos(float amount, float duration);
    static void CallResetCarBodyRotation(float duration, Ease ease);
    static void CallResetCarWheelRotation(float duration, Ease ease);
    static void CallControlCarParts();
    static void CallUpgradePower();
    static void CallUpgradeBoost();
    static void CallUpgradeIncome();
    static void CallRefreshUpgradeValues();
    static void CallActivateCollectFeedback(FeedbackTypes feedbackType, bool random);
    static void CallDeActivateAllCollectFeedbacks();
    static void CallCreateEnemyKillCounterText();
    static void CallActivateControlBoostTutorial();
    static void CallDeActivateBoostTutorial();
    static void CallActivateObstacleTutorial(ObstacleTutorials obstacleTutorial);
    static void CallDeActivateTutorialArrows();

    // Empties every list. For tests and app shutdown; play never resets the bus.
    static void ClearAll();
};

}  // namespace zr
