/*
 * Shows the kill count as a text that waits, then rises and fades out. InitText records the text's
 * alpha and hands the timed work to the static Run, which leaves its two tweens in rise_ and
 * fade_. Rewind kills those tweens and puts the recorded alpha back.
 */
#include "economy/FeedbackTextController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "shell/SA.h"

namespace zr {

Routine FeedbackTextController::InitText() {
    // Read on the first call only: on a later call the text may have faded already, and Rewind
    // would then restore a transparent alpha.
    if (!started_) {
        started_ = true;
        if (const Text* text = thisText.Get()) startAlpha_ = text->GetColor().a;
    }
    return Run(Ref<FeedbackTextController>(*this));
}

void FeedbackTextController::Rewind() {
    rise_.Kill();
    fade_.Kill();
    if (Text* text = thisText.Get(); text && started_) {
        Color color = text->GetColor();
        color.a = startAlpha_;
        text->SetColor(color);
    }
}

// The routine may run on the feedback manager, so it holds the text by Ref and checks it
// after the wait instead of trusting `this`.
Routine FeedbackTextController::Run(Ref<FeedbackTextController> self) {
    Text* text = self->thisText.Get();
    if (!text) {
        LogError("FeedbackTextController \"{}\": no text to show the kill count",
                 self->GetGameObject().GetName());
        co_return;
    }
    text->SetText("+ " + std::to_string(SA::GetDeathZombie()));
    self->initialPosition = text->GetTransform().Position();
    self->targetPosition = self->initialPosition + glm::vec3(0.0f, self->moveAmount, 0.0f);

    co_await WaitSeconds(self->moveAndFadeDelay);
    if (!self || !self->thisText) co_return;
    text = self->thisText.Get();
    self->rise_ = Tweens::Of(text->GetWorld())
                      .MoveY(text->GetTransform(), self->targetPosition.y, self->moveDuration)
                      .SetEase(self->moveEase);
    // Neither tween is awaited: the routine ends here, and from then on Rewind reaches them
    // through their handles.
    self->fade_ = Fade(*text, 0.0f, self->fadeDuration);
}

}  // namespace zr
