#pragma once
// FeedbackManager: the game screen's reactions to kills and nitro.
// - Collect feedbacks: one display per FeedbackTypes value; a request shows only that one,
//   popping it in by scale, and every display is hidden FeedbacksDeactivationDelay seconds
//   after the latest request.
// - Kill counter texts: a copy of the feedbackText template, placed at spawnPos; a new kill
//   hides the one before and shows that same copy again from the start (one copy per scene,
//   built hidden at Start), so the counts never stack up.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefabRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "tools/FeedbackTypes.h"

namespace zr {

class FeedbackSettings;

class FeedbackManager : public Component {
  public:
    // Designer-set.
    std::shared_ptr<FeedbackSettings> feedbackSettings;  // none: requests are ignored
    std::vector<Ref<GameObject>> feedbacks;  // one display per FeedbackTypes value, in order
    Prefab feedbackText;                     // template carrying a FeedbackTextController
    Ref<Transform> spawnPos;                 // where kill texts appear; also their parent

    // OnActivateCollectFeedback: shows only feedbacks[feedbackType] (a random one when
    // `random`), pops it in and (re)starts the hide routine. Ignored while IsActiveFeedback is
    // off.
    void ActivateCollectFeedback(FeedbackTypes feedbackType, bool random);
    // DeActivateAllCollectFeedbacks: hides every display now; a pending hide routine stays.
    void DeActivateAllCollectFeedbacks();
    // Tweens feedbacks[tutorialIndex]'s local scale to 1 when the scale animation is on.
    void StartFeedbackAnimation(int tutorialIndex);
    // OnCreateEnemyKillCounterText: copies feedbackText at spawnPos (no rotation, under it)
    // and runs the copy's InitText on this component.
    void CreateEnemyCounterText();
    // Waits FeedbacksDeactivationDelay seconds of scaled time, then hides every display.
    Routine DeActivateAllCollectFeedbackDelay();

    // Styles the hidden displays and builds the kill text hidden, so that a kill or a display
    // showing makes nothing.
    void Start() override;
    void OnEnable() override;   // subscribes the three handlers
    void OnDisable() override;  // removes them

  private:
    RoutineHandle deActivateRoutine_;  // the pending hide, restarted by every request
    Tween popTween_;                   // the shown display's pop-in
    Ref<GameObject> lastText_;         // the kill text on show, shown again by the next kill
    RoutineHandle textRoutine_;        // its rise and fade
};

}  // namespace zr
