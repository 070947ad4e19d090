/*
 * Turns the settings into one tween and passes play, pause and restart on to it. Ensure makes the
 * tween paused on first need, and the public calls then set it going. touched_ records any such
 * call, so that Start does not override it with autoPlay.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

namespace zr {
namespace {

// Lets a bound component's lifeline act as the float tween's link.
struct WatchLink {
    LifelineWatch watch;
    LifelineWatch GetLifeline() const { return watch; }
};

}  // namespace

bool TweenAnimation::Ensure() {
    // Auto-kill is off below, so a finished tween still counts as active and is reused. Changes to
    // settings therefore have no effect while it exists.
    if (tween_.IsActive()) return true;
    Tweens& tweens = Tweens::Of(GetWorld());
    Transform& t = target ? *target : GetTransform();
    const TweenAnimationSettings& s = settings;
    switch (s.type) {
        case TweenAnimationType::Move:
            tween_ = tweens.Move(t, s.endValue, s.duration);
            break;
        case TweenAnimationType::LocalMove:
            tween_ = tweens.LocalMove(t, s.endValue, s.duration);
            break;
        case TweenAnimationType::Rotate:
            tween_ = tweens.Rotate(t, s.endValue, s.duration);
            break;
        case TweenAnimationType::LocalRotate:
            tween_ = tweens.LocalRotate(t, s.endValue, s.duration);
            break;
        case TweenAnimationType::Scale:
            tween_ = tweens.Scale(t, s.endValue, s.duration);
            break;
        case TweenAnimationType::Fade:
        case TweenAnimationType::Fill:
            // The bound functions hold a plain pointer to the component, so they must not be used
            // once its lifeline has expired.
            if (!getValue_ || valueLink_.expired()) {
                LogWarning("TweenAnimation on \"{}\": fade and fill need a bound target",
                           GetGameObject().GetName());
                return false;
            }
            tween_ = tweens.To(WatchLink{valueLink_}, getValue_, setValue_, s.endFloat, s.duration);
            break;
        default:
            LogWarning("TweenAnimation on \"{}\": unknown type {}", GetGameObject().GetName(),
                       static_cast<int>(s.type));
            return false;
    }
    tween_.SetEase(s.ease)
        .SetLoops(s.loops, s.loopType)
        .SetDelay(s.delay)
        .SetRelative(s.isRelative)
        .SetUpdate(s.ignoreTimeScale)
        .SetAutoKill(false)
        .SetLink(*this);
    // Making the tween must not start it; Play or Restart does that.
    tween_.Pause();
    return true;
}

void TweenAnimation::Play() {
    touched_ = true;
    if (Ensure()) tween_.Play();
}

void TweenAnimation::Pause() {
    touched_ = true;
    // Does not make a tween: before first use the handle is empty, and only touched_ matters,
    // which holds back autoPlay.
    tween_.Pause();
}

void TweenAnimation::Restart() {
    touched_ = true;
    if (Ensure()) tween_.Restart();
}

void TweenAnimation::Start() {
    if (settings.autoPlay && !touched_) Play();
}

void TweenAnimation::OnDestroy() {
    // Leaves the value where it stands and does not call OnComplete.
    tween_.Kill();
}

}  // namespace zr
