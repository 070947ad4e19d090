#pragma once
// FeedbackTextController: one floating kill counter ("+ 37"). InitText writes the kills since
// the game scene was loaded, waits, then raises the text and fades it out. The text is left
// in place, transparent, until the scene goes or the next kill shows it again (Rewind).

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace zr {

class FeedbackTextController : public Component {
  public:
    // Designer-set.
    Ref<Text> thisText;              // shows the kill count
    float moveAndFadeDelay = 1.25f;  // seconds before rising and fading
    float moveAmount = 100.0f;       // world units risen
    float moveDuration = 2.0f;       // seconds of the rise
    Ease moveEase = Ease::Unset;     // Unset: the tween library's default
    float fadeDuration = 1.0f;       // seconds of the fade to transparent

    // Run-time state.
    glm::vec3 initialPosition{0.0f};  // the text's world position at the start
    glm::vec3 targetPosition{0.0f};   // initialPosition raised by moveAmount

    // The text's timed routine; may be started on another component and stops quietly when
    // this one is destroyed first.
    Routine InitText();
    // Back to how it first showed (its rise and fade killed, the text opaque again), so that
    // the one kill text can be shown again instead of a new copy per kill. Stop its routine
    // first.
    void Rewind();

  private:
    static Routine Run(Ref<FeedbackTextController> self);

    Tween rise_, fade_;
    bool started_ = false;
    float startAlpha_ = 1.0f;
};

}  // namespace zr
