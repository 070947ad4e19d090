/*
 * Shows short reactions to game events that arrive over the bus. A collect request goes through
 * ActivateCollectFeedback, which switches the display, starts its pop tween and starts the routine
 * that hides it later. A kill goes through CreateEnemyCounterText, which shows the text object
 * kept in lastText_ and runs that text's own InitText routine. Start prepares both ahead of time.
 * The stored tween and routine handles let a new request cancel what the last one left running.
 */
#include "economy/FeedbackManager.h"

#include <glm/gtc/quaternion.hpp>

#include "economy/FeedbackSettings.h"
#include "economy/FeedbackTextController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/tween/Tweens.h"
#include "tools/BusSystem.h"
#include "tools/ExtensionsMethods.h"
#include "ui/TextScript.h"

namespace zr {

namespace {
// The glm constructor takes w first, so this is the identity rotation.
constexpr glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

void FeedbackManager::OnEnable() {
    BusSystem::OnActivateCollectFeedback.Subscribe(this, &FeedbackManager::ActivateCollectFeedback);
    BusSystem::DeActivateAllCollectFeedbacks.Subscribe(
        this, &FeedbackManager::DeActivateAllCollectFeedbacks);
    BusSystem::OnCreateEnemyKillCounterText.Subscribe(this,
                                                      &FeedbackManager::CreateEnemyCounterText);
}

void FeedbackManager::OnDisable() {
    BusSystem::OnActivateCollectFeedback.Unsubscribe(this,
                                                     &FeedbackManager::ActivateCollectFeedback);
    BusSystem::DeActivateAllCollectFeedbacks.Unsubscribe(
        this, &FeedbackManager::DeActivateAllCollectFeedbacks);
    BusSystem::OnCreateEnemyKillCounterText.Unsubscribe(this,
                                                        &FeedbackManager::CreateEnemyCounterText);
}

void FeedbackManager::ActivateCollectFeedback(FeedbackTypes feedbackType, bool random) {
    if (!feedbackSettings || !feedbackSettings->IsActiveFeedback) return;
    int index = static_cast<int>(feedbackType);
    // With an empty list the given index stays as it is and is then logged as outside the list.
    if (random && !feedbacks.empty()) {
        index = Random::Range(0, static_cast<int>(feedbacks.size()));
    }
    ExtensionsMethods::ActivateAtIndex(feedbacks, index);  // logs an index outside the list
    if (index >= 0 && index < static_cast<int>(feedbacks.size())) {
        if (GameObject* shown = feedbacks[static_cast<std::size_t>(index)].Get()) {
            popTween_.Kill();  // an unfinished pop must not fight the new one
            shown->GetTransform().SetLocalScale(glm::vec3(0.0f));
            StartFeedbackAnimation(index);
        }
    }
    // A new request replaces the pending hide, so the delay counts from the latest one: with a
    // delay of 2 seconds, requests at 0 and 1.5 lead to a hide at 3.5.
    if (deActivateRoutine_) StopRoutine(deActivateRoutine_);
    deActivateRoutine_ = StartRoutine(DeActivateAllCollectFeedbackDelay());
}

void FeedbackManager::DeActivateAllCollectFeedbacks() {
    ExtensionsMethods::ToggleActivateAll(feedbacks, false);
}

void FeedbackManager::StartFeedbackAnimation(int tutorialIndex) {
    if (!feedbackSettings || !feedbackSettings->IsFeedbackScaleAnimation) return;
    // Checked here as well because the method is public and can be called with an index that has
    // not been tested.
    if (tutorialIndex < 0 || tutorialIndex >= static_cast<int>(feedbacks.size())) return;
    GameObject* shown = feedbacks[static_cast<std::size_t>(tutorialIndex)].Get();
    if (!shown) return;
    popTween_ = Tweens::Of(GetWorld())
                    .Scale(shown->GetTransform(), glm::vec3(1.0f),
                           feedbackSettings->FeedbackScaleAnimationDuration);
}

Routine FeedbackManager::DeActivateAllCollectFeedbackDelay() {
    co_await WaitSeconds(feedbackSettings ? feedbackSettings->FeedbacksDeactivationDelay : 0.0f);
    DeActivateAllCollectFeedbacks();
}

namespace {
// Texts built hidden would first be styled (adding their effect components) when they show.
void StyleNow(GameObject& hidden) {
    for (TextScript* script : hidden.GetComponentsInChildren<TextScript>(true))
        script->OnValidate();
}
}  // namespace

void FeedbackManager::Start() {
    for (const Ref<GameObject>& display : feedbacks) {
        if (GameObject* hidden = display.Get()) StyleNow(*hidden);
    }
    // The kill text is built now, hidden, so that the first kill only shows it.
    Transform* at = spawnPos.Get();
    // A set lastText_ means that a kill came before this call and already built its text, so no
    // second copy is made.
    if (!at || !feedbackText.IsSet() || lastText_) return;  // the first kill logs what is missing
    if (GameObject* text = GetWorld().Instantiate(feedbackText.name, at->Position(), kUpright,
                                                  &at->GetGameObject())) {
        text->SetActive(false);
        StyleNow(*text);
        lastText_ = text;
    }
}

void FeedbackManager::CreateEnemyCounterText() {
    Transform* at = spawnPos.Get();
    if (!at || !feedbackText.IsSet()) {
        LogError("FeedbackManager \"{}\": no kill text template or spawn point",
                 GetGameObject().GetName());
        return;
    }
    GameObject* before = lastText_.Get();
    // The kept text is reused only if it still exists, has a controller and still hangs under the
    // present spawn point; otherwise a new copy is built below.
    auto* reused = before ? before->GetComponentInChildren<FeedbackTextController>(true) : nullptr;
    if (reused && before->GetParent() == &at->GetGameObject()) {
        // A new kill hides the text before: show that same one again, rewound to where a new
        // copy would start, instead of building a copy per kill.
        if (textRoutine_) StopRoutine(textRoutine_);
        // Switched off first, so that a text still on show is not rewound and moved in view, and
        // the SetActive below really switches it on.
        before->SetActive(false);
        reused->Rewind();
        before->GetTransform().SetPositionAndRotation(at->Position(), kUpright);
        before->SetActive(true);
        // The handle is kept so that the next kill can stop this run before it rewinds the text.
        textRoutine_ = StartRoutine(reused->InitText());
        return;
    }
    GameObject* copy =
        GetWorld().Instantiate(feedbackText.name, at->Position(), kUpright, &at->GetGameObject());
    if (!copy) return;  // Instantiate has logged the unknown template
    if (before) before->SetActive(false);
    // Stored before the controller check, so a copy without a controller is still found and hidden
    // by the next kill.
    lastText_ = copy;
    auto* controller = copy->GetComponentInChildren<FeedbackTextController>(true);
    if (!controller) {
        LogError("kill text template \"{}\" has no FeedbackTextController", feedbackText.name);
        return;
    }
    textRoutine_ = StartRoutine(controller->InitText());
}

}  // namespace zr
