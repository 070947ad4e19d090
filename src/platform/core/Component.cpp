/*
 * Switches a component on and off and passes its routines to the world's scheduler.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace zr {

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, after destruction or on an inactive object, only the flag changes and no hook
    // runs from here.
    if (destroyed_ || !awoken_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        GetWorld().Enable(*this);
    } else {
        GetWorld().Disable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_) return {};
    World& world = GetWorld();
    return world.routines.Start(*this, std::move(routine), world.FrameCount());
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().routines.Stop(handle);
}
void Component::StopAllRoutines() {
    GetWorld().routines.StopAllOf(*this);
}

// Parameters are taken by value so that the coroutine frame keeps them across the wait; a
// reference could dangle by then.
Routine Component::DelayedCall(float seconds, std::function<void()> call) {
    co_await WaitSeconds(seconds);
    call();
}

}  // namespace zr
