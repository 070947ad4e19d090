#pragma once
// TutorialManager: runs the first two levels' hints. On the first level (saved level 0) every
// run start shows the swerve hint, then the KillZombieForEarnMoney step (steering off, the car
// drawn to the middle) and the AvoidObstacles step, chained by timers; a full nitro meter shows
// the boost hint until nitro fires. With triggeredByView the two obstacle steps are not chained
// by timers: each starts when something else raises it (the game: when what it names comes into
// view), and AvoidObstacles gives the steering back at once. On the second level (saved level 1)
// the menu leads the player to buy upgradeButtons 0, 1 and 2 twice each before the start button
// shows (at once when the balance cannot pay the step's purchase); the step lives in the save
// record. On other levels it shows nothing. Keep it on an object that stays active: its timers stop
// when the object is deactivated.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "tools/ObstacleTutorials.h"

namespace zr {

class UpgradeManager;

class TutorialManager : public Component {
  public:
    // Designer-set.
    Ref<GameObject> swerveTutorial;
    Ref<GameObject> boostTutorial;
    std::vector<Ref<GameObject>> obstacleTutorials;   // one panel per ObstacleTutorials value
    std::vector<Ref<UpgradeManager>> upgradeButtons;  // tutorial order; 0, 1 and 2 are used
    Ref<GameObject> startButton;
    float resetCarDuration = 0.65f;                 // seconds to bring the car to the road's middle
    float swerveTutorialDeActiveDelay = 3.0f;       // seconds the swerve hint stays
    float crashZombieDeActivateDelay = 4.0f;        // seconds of the KillZombieForEarnMoney step
    float crashZombieArrowDeActivateDelay = 2.25f;  // seconds its arrow stays
    float crashZombiePanelDeActivateDelay = 0.0f;   // seconds its panel stays
    float avoidObstaclesDeActivateDelay = 4.0f;     // seconds the AvoidObstacles step, arrow, panel
    bool triggeredByView = false;  // obstacle steps start on request only, not after the timers
    // Run-time state.
    bool isBoostTutorialPlaying = false;    // the boost hint was shown in this scene
    int currentUpgradeTutorialIndex = 0;    // upgrade step, mirrored in the save record
    bool canControlUpgradeTutorial = true;  // purchases advance the upgrade tutorial

    // Run start: on level 0 marks the hint as shown, saves, shows it and starts its timer.
    void ActivateControlSwerveTutorial();
    // Nitro meter full: on level 0 marks the boost hint as shown, saves and shows it.
    void ActivateControlBoostTutorial();
    // Shows only panel t; KillZombieForEarnMoney also stops steering and recentres the car.
    void ActivateObstaclesTutorial(ObstacleTutorials obstacleTutorial);
    // Nitro fired: hides the boost hint once it has been shown.
    void DeActivateBoostTutorial();
    // After any purchase on level 1: next step, saved, then ControlTutorialStatus.
    void UpgradeTutorialControl();
    // On level 1: ControlTutorialStatus.
    void ActivateUpgradeTutorial();
    // Only the current step's button enabled with its hint and hand; from step 6 on, or when
    // that purchase cannot be made, every button back to normal and the start button shown.
    void ControlTutorialStatus();

    // Timers (scaled time).
    // Waits swerveTutorialDeActiveDelay, hides the hint, starts KillZombieForEarnMoney.
    Routine DeActivateSwerveTutorial();
    // Schedules t's arrow and panel to go, waits its length; after KillZombieForEarnMoney
    // steering comes back (while the run lasts) and AvoidObstacles starts.
    Routine DeActivateObstacleTutorial(ObstacleTutorials obstacleTutorial);
    // Waits, then hides every arrow (OnDeActivateTutorialArrows).
    Routine DeActivateObstacleArrow(float duration);
    // Waits, then hides every panel of obstacleTutorials.
    Routine DeActivateObstaclePanel(float duration);

    void OnEnable() override;   // subscribes to SA::onStart and the tutorial and upgrade events
    void OnDisable() override;  // removes the same handlers
    void Start() override;  // hides the hints, prepares level 1, ActivateUpgradeTutorial in 0.1 s

  private:
    static void SetCanSwerve(bool on);

    RoutineHandle arrowRoutine_;
    RoutineHandle panelRoutine_;
};

}  // namespace zr
