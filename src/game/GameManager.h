#pragma once
// GameManager: the game scene's link between the session facade and the game. A play session
// start is reported to analytics, switches to the driving camera and lets the car drive and
// steer; its end is reported, stops the car and, after a win, switches to the end camera and
// tops up the money of a first-time winner. It also reopens the haptic gate 0.1 s of scaled
// time after every played haptic. One per game scene.
//
// Reads the level numbers from LevelSpawnManager::scr, the car and upgrade settings from
// OptionsHolderManager::Instance, and the save record through SA.

#include <initializer_list>
#include <string>

#include "platform/analytics/AnalyticsPayload.h"
#include "platform/analytics/PublisherAnalytics.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/HapticGate.h"
#include "shell/SaveData.h"

namespace zr {

class GameManager : public Component {
  public:
    static inline Ref<GameManager> instance;  // the live game manager; set when created
    // A haptic may play now; closed at launch and by every played haptic. Outlives the scene:
    // it is the shell's gate, which SA::PlayHaptic reads.
    static inline bool& canPlayHaptic = HapticGate::open;

    float hapticTime = 0.0f;    // scaled seconds accumulated while the gate is closed
    PublisherLevel levelEvent;  // the publisher SDK's handle of the level being played

    void GameStart();        // SA::onStart handler: EventLevelStart
    void GameEnd(bool win);  // SA::onEnd handler: EventLevelEnd
    // Level start: counts it, sends the start events, driving camera, car controls on.
    void EventLevelStart();
    // Level end: sends the end events, car controls off; after a win the end camera and the
    // first winner's top-up to UpgradeSettings.TutorialGetMoney.
    void EventLevelEnd(bool win);
    // Custom analytics "tutorial" with the step name.
    void EventTutorial(const std::string& step);
    // Custom analytics "exampleEventName".
    void EventCustomExample();
    // Per frame: while the gate is closed, reopens it after 0.1 s of scaled time.
    void CheckHaptic();

    void Awake() override;  // instance = this
    // Subscribes to the session, car controls off, kill counter reset, menu camera.
    void Start() override;
    void Update() override;  // CheckHaptic

  private:
    struct LevelNumbers {
        int levelNumber = 0;
        int levelName = 0;
        int loops = 0;
    };
    // The level spawner's numbers; from the save when the scene has no level spawner.
    static LevelNumbers CurrentLevelNumbers();
    // The fields the level start and end events share, with `more` after the level's loop.
    static AnalyticsPayload LevelPayload(const LevelNumbers& level, const SaveData& record,
                                         std::initializer_list<AnalyticsPayload::Entry> more = {});
    static void SetCarControls(bool on);
};

}  // namespace zr
