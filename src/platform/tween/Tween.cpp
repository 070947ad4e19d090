/*
 * Carries out handle calls by looking up the tween's slot in the engine and changing it there.
 * Setters mostly write one field and return the handle even when the tween is gone, so chains need
 * no checks. Delay, speed-based and relative settings are fixed once the tween has started; ease,
 * loops, update mode and callbacks can still change. Restarting, completing and killing are left
 * to the engine.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Tweens.h"

namespace zr {

Tween::Tween(Tweens& tweens, std::uint32_t index, std::uint32_t generation)
    : tweens_(&tweens), index_(index), generation_(generation) {}

// Index and generation together name the slot. `system` may be set while the result is null, so
// callers test the slot.
detail::TweenSlot* Tween::Live(Tweens*& system) const {
    system = tweens_.Get();
    return system ? system->Find(index_, generation_) : nullptr;
}

bool Tween::IsActive() const {
    const Tweens* system = tweens_.Get();
    const detail::TweenSlot* slot = system ? system->Find(index_, generation_) : nullptr;
    // A slot can still be found after a linked object has died, so the links are checked too.
    return slot && system->LinksAlive(*slot);
}

bool Tween::IsPlaying() const {
    const Tweens* system = tweens_.Get();
    const detail::TweenSlot* slot = system ? system->Find(index_, generation_) : nullptr;
    return slot && system->LinksAlive(*slot) && slot->playing && !slot->finished;
}

Tween& Tween::SetEase(Ease ease) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) slot->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot && !slot->started) {
        slot->delay = std::max(0.0f, seconds);
        // The countdown is reset along with the delay, so the last call before the start wins.
        slot->delayLeft = slot->delay;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) {
        // Every negative count is stored as -1; 0 is kept as 0.
        slot->loops = loops < 0 ? -1 : loops;
        slot->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) slot->unscaled = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot && !slot->started) slot->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot && !slot->started) slot->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) slot->autoKill = autoKill;
    return *this;
}

Tween& Tween::AddLink(LifelineWatch link) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) {
        // Room for two links: a third or later one replaces the second, and the first is never
        // replaced.
        if (slot->linkCount < 2) {
            slot->links[slot->linkCount++] = std::move(link);
        } else {
            slot->links[1] = std::move(link);
        }
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) slot->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) slot->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) slot->playing = false;
}

void Tween::Play() {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    // A finished tween needs Restart to run again.
    if (slot && !slot->finished) slot->playing = true;
}

void Tween::Restart() {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) system->Restart(index_);
}

void Tween::Complete() {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (!slot) return;
    system->CompleteSlot(index_);
    // Completing calls OnComplete, which may itself kill this tween, so the slot is looked up
    // again before autoKill is read.
    slot = system->Find(index_, generation_);
    if (slot && slot->autoKill) system->Kill(index_);
}

void Tween::Kill(bool complete) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (!slot) return;
    // Completion must come first, while the slot still holds the end value and the callback.
    if (complete) system->CompleteSlot(index_);
    system->Kill(index_);
}

}  // namespace zr
