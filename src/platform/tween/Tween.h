#pragma once
// Tween: a weak handle to a running value animation made by Tweens (Tweens.h). Copying a handle
// copies the reference, not the tween. Every operation on a handle whose tween is gone (killed,
// completed, or its target destroyed) does nothing, so keeping stale handles is harmless.
// Configure a tween right after making it, before it first runs or is put in a sequence.

#include <cstdint>

#include "platform/core/InlineFunction.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace zr {

class Tweens;

// Callbacks and float accessors live inside the tween, so starting one never allocates; a
// lambda that captures more than fits does not compile.
using TweenCallback = InlineFunction<void(), 64>;
using TweenGetter = InlineFunction<float(), 32>;
using TweenSetter = InlineFunction<void(float), 32>;

namespace detail {
struct TweenSlot;
}

class Tween {
  public:
    Tween() = default;

    // Still running or waiting (not killed, not finished and auto-killed, target alive).
    bool IsActive() const;
    // Active and not paused nor finished.
    bool IsPlaying() const;

    // Easing curve (Unset: OutQuad).
    Tween& SetEase(Ease ease);
    // Waits `seconds` before starting (once, not per loop). Start values are read at the start.
    Tween& SetDelay(float seconds);
    // Number of passes (-1: forever) and how each new pass begins.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // True: runs on real (unscaled) time, so it also runs while the time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // True: the duration given is a speed (units, or degrees for rotations, per second).
    Tween& SetSpeedBased(bool speedBased = true);
    // True: the end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // False: the tween stays after finishing (paused at its end) so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // Also stops silently when `object` (a game object, component or transform) is destroyed.
    template <class L>
    Tween& SetLink(const L& object) {
        return AddLink(object.GetLifeline());
    }
    // Called after every step that moved the value.
    Tween& OnUpdate(TweenCallback callback);
    // Called when the last pass ends (and by Kill(true)).
    Tween& OnComplete(TweenCallback callback);

    void Pause();
    // Resumes a paused tween (a finished one stays finished).
    void Play();
    // Back to the start values (once it has started), then plays again, delay included.
    void Restart();
    // Jumps to the end value and calls OnComplete.
    void Complete();
    // Stops the tween. complete = false leaves the value where it stands; true sets the end
    // value and calls OnComplete first.
    void Kill(bool complete = false);

  protected:
    friend class Tweens;
    friend class Sequence;
    Tween(Tweens& tweens, std::uint32_t index, std::uint32_t generation);
    Tween& AddLink(LifelineWatch link);
    // The live record (and its engine), or null.
    detail::TweenSlot* Live(Tweens*& system) const;

    Ref<Tweens> tweens_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace zr
