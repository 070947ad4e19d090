/*
 * Builds a sequence's timeline by writing to its slot. sequenceLength is where appended things go,
 * and lastItemStart is where Join places a tween. Calls on a dead handle change nothing and still
 * return the sequence for chaining.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/Tweens.h"

namespace zr {

Sequence& Sequence::Append(Tween tween) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) system->AddItem(index_, slot->sequenceLength, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) system->AddItem(index_, slot->lastItemStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (slot) {
        const double lastStart = slot->lastItemStart;
        system->AddItem(index_, seconds, tween);
        slot->lastItemStart = lastStart;  // Join keeps pairing with appended tweens
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    // A negative interval counts as 0. lastItemStart stays, so a Join after the interval still
    // pairs with the tween before it.
    if (slot && !slot->started) slot->sequenceLength += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    Tweens* system;
    detail::TweenSlot* slot = Live(system);
    if (!slot || slot->started) return *this;
    detail::SequenceItem item;
    // A callback takes no time: at length 2 it sits at 2, and a tween appended next also starts at
    // 2.
    item.at = slot->sequenceLength;
    item.isCallback = true;
    item.callback = std::move(callback);
    slot->items.push_back(std::move(item));
    return *this;
}

}  // namespace zr
