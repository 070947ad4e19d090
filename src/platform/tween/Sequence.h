#pragma once
// Sequence: a tween made of other tweens, intervals and callbacks on one timeline (made by
// Tweens::NewSequence). Appended tweens belong to the sequence from then on and run only when
// the sequence reaches them; their start values are read then. Tweens with endless loops count
// one pass, speed-based ones read their speed as a duration (both with a warning).

#include "platform/tween/Tween.h"

namespace zr {

class Sequence : public Tween {
  public:
    Sequence() = default;

    // Adds `tween` after everything so far.
    Sequence& Append(Tween tween);
    // Adds `tween` starting with the last appended or joined one.
    Sequence& Join(Tween tween);
    // Adds `tween` at `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween tween);
    // Adds an empty stretch of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    // Adds a call at the end (it runs when the sequence passes that point).
    Sequence& AppendCallback(TweenCallback callback);

  private:
    friend class Tweens;
    using Tween::Tween;
};

}  // namespace zr
