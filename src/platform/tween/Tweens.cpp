// The tween engine. Sections: making tweens (move, rotate, scale, jump, float, sequences),
// look-up (handles to slots), running (per-frame advance, easing, loops, callbacks), control
// (kill, complete, pause, restart).

#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/VectorMath.h"
#include "platform/tween/Easing.h"

namespace zr {
namespace {

using detail::TweenKind;

// Float frame times summed over a tween's length land a hair short of it; this much counts
// as the end (and as reaching a point of a sequence).
constexpr double kEndTolerance = 1e-5;

// Runs a callback kept in `owner` (held() finds it). The call may kill the tween (its slot is
// then cleared and may hold a new tween) or set another callback, so it runs from a local and
// goes back only into the same tween, where nothing took its place.
template <class Held>
void Call(detail::TweenSlot& owner, Held held) {
    TweenCallback& callback = held();
    if (!callback) return;
    const std::uint32_t generation = owner.generation;
    TweenCallback running = std::move(callback);
    running();
    if (owner.generation != generation) return;
    TweenCallback& after = held();
    if (!after) after = std::move(running);
}

void Call(detail::TweenSlot& slot, TweenCallback detail::TweenSlot::*member) {
    Call(slot, [&]() -> TweenCallback& { return slot.*member; });
}

// A quaternion too short to normalise (squared length of 1e-12 or less) becomes the identity, so a
// zero quaternion cannot put a division by zero into the transform.
glm::quat Unit(const glm::quat& q) {
    const float lengthSquared = glm::dot(q, q);
    return lengthSquared > 1e-12f ? q / std::sqrt(lengthSquared) : glm::quat(1, 0, 0, 0);
}

// Rotation tweens slerp every frame; the fixed part is worked out once at the start.
void PrepareSlerp(detail::TweenSlot& slot) {
    // Both ends must have unit length before the dot product below can be read as a cosine.
    slot.rotationFrom = Unit(slot.rotationFrom);
    slot.rotationTo = Unit(slot.rotationTo);
    float cosAngle = glm::dot(slot.rotationFrom, slot.rotationTo);
    if (cosAngle < 0.0f) {
        // q and -q are the same orientation, but blending towards the one with a negative dot
        // product would turn the long way. Flipping the sign changes the path and not the end.
        slot.rotationTo = -slot.rotationTo;  // the short way round
        cosAngle = -cosAngle;
    }
    // Rounding can lift the dot product of two unit quaternions slightly above 1, where acos gives
    // NaN. No lower bound is needed, since the cosine is not negative by now.
    slot.angle = std::acos(std::min(cosAngle, 1.0f));
    slot.sinAngle = std::sin(slot.angle);
    slot.cosAngle = std::cos(slot.angle);
}

glm::quat SlerpPrepared(const detail::TweenSlot& slot, float e) {
    // For nearly equal ends sinAngle is close to zero and the division below would lose its
    // precision, so they are blended linearly and normalised again. With so small an angle the
    // difference from a true slerp is negligible.
    if (slot.angle < 1e-3f) return Unit(slot.rotationFrom * (1.0f - e) + slot.rotationTo * e);
    // sin((1 - e) angle) expanded, so one sine and cosine pair does.
    const float sinPart = std::sin(e * slot.angle);
    const float cosPart = std::cos(e * slot.angle);
    // Weights of the two ends. With an angle of 60 degrees and e = 0.5, b = 0.5 / 0.866 = 0.577
    // and a = 0.866 - 0.5 * 0.577 = 0.577, an equal share of both.
    const float b = sinPart / slot.sinAngle;
    const float a = cosPart - slot.cosAngle * b;
    return Unit(slot.rotationFrom * a + slot.rotationTo * b);
}

int PassCount(const detail::TweenSlot& slot) {
    // Zero loops count as one pass. A negative (endless) count comes back unchanged, so callers
    // deal with that case before they multiply by or compare with the result.
    return slot.loops == 0 ? 1 : slot.loops;
}

}  // namespace

Tweens::Tweens(World& world) : world_(world), lifeline_(std::make_shared<Lifeline>()) {
    // Room for the busiest play (every kill starts a few tweens; about 160 at once at most), so
    // that a kill in the middle of a level makes no new slot.
    constexpr std::uint32_t kPremadeSlots = 192;
    slots_.resize(kPremadeSlots);
    free_.reserve(kPremadeSlots);
    for (std::uint32_t index = kPremadeSlots; index-- > 0;)
        free_.push_back(index);  // the lowest index is taken first
    running_.reserve(kPremadeSlots);
    pendingFree_.reserve(kPremadeSlots);
}

Tweens::~Tweens() = default;

Tweens& Tweens::Of(World& world) {
    if (Tweens* found = world.FindSystem<Tweens>()) return *found;
    return world.AddSystem<Tweens>(world);
}

// --- making tweens -----------------------------------------------------------------------

std::uint32_t Tweens::Allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // A slot from free_ was rebuilt with its defaults by Sweep, so these two flags are what has to
    // be set. Every tween starts on the running list, even one that joins a sequence a moment
    // later; AddItem takes it off again.
    Slot& slot = slots_[index];
    slot.alive = true;
    slot.listed = true;
    running_.push_back(index);
    return index;
}

Tween Tweens::MakeTransform(TweenKind kind, Transform& target, float duration) {
    const std::uint32_t index = Allocate();
    Slot& slot = slots_[index];
    slot.kind = kind;
    slot.transform = &target;
    // The slot keeps a plain pointer to the transform, and this watch tells when it has gone.
    // Advance and RunItems check it before they touch the target.
    slot.links[0] = target.GetLifeline();
    slot.linkCount = 1;
    slot.duration = duration;
    return Tween(*this, index, slot.generation);
}

Tween Tweens::Move(Transform& target, const glm::vec3& end, float duration) {
    Tween tween = MakeTransform(TweenKind::Position, target, duration);
    slots_[tween.index_].to = end;
    return tween;
}

Tween Tweens::LocalMove(Transform& target, const glm::vec3& end, float duration) {
    Tween tween = MakeTransform(TweenKind::LocalPosition, target, duration);
    slots_[tween.index_].to = end;
    return tween;
}

Tween Tweens::Axis(Transform& target, int axis, float end, float duration, bool local) {
    Tween tween =
        MakeTransform(local ? TweenKind::LocalPosition : TweenKind::Position, target, duration);
    Slot& slot = slots_[tween.index_];
    slot.axis = static_cast<std::int8_t>(axis);
    // The other two components of `to` stay zero and are not used: with an axis set, Startup and
    // Apply work on that component alone.
    slot.to[axis] = end;
    return tween;
}

Tween Tweens::Rotate(Transform& target, const glm::vec3& endEuler, float duration) {
    Tween tween = MakeTransform(TweenKind::Rotation, target, duration);
    slots_[tween.index_].rotationTo = EulerToQuat(endEuler);
    return tween;
}

Tween Tweens::LocalRotate(Transform& target, const glm::vec3& endEuler, float duration) {
    Tween tween = MakeTransform(TweenKind::LocalRotation, target, duration);
    slots_[tween.index_].rotationTo = EulerToQuat(endEuler);
    return tween;
}

Tween Tweens::Scale(Transform& target, const glm::vec3& end, float duration) {
    Tween tween = MakeTransform(TweenKind::LocalScale, target, duration);
    slots_[tween.index_].to = end;
    return tween;
}

Tween Tweens::Jump(Transform& target, const glm::vec3& end, float height, int jumps,
                   float duration) {
    Tween tween = MakeTransform(TweenKind::Jump, target, duration);
    Slot& slot = slots_[tween.index_];
    slot.to = end;
    slot.jumpHeight = height;
    // With no jumps the arc term in Apply is zero and the tween is a straight move.
    slot.jumpCount = std::max(jumps, 0);
    return tween;
}

Tween Tweens::MakeFloat(LifelineWatch link, TweenGetter getter, TweenSetter setter, float end,
                        float duration) {
    const std::uint32_t index = Allocate();
    Slot& slot = slots_[index];
    slot.kind = TweenKind::Float;
    slot.links[0] = std::move(link);
    slot.linkCount = 1;
    slot.getter = std::move(getter);
    slot.setter = std::move(setter);
    slot.to.x = end;
    slot.duration = duration;
    if (!slot.getter || !slot.setter) {
        LogError("tween: a float tween needs a getter and a setter");
        // MarkDead rather than Kill: Kill could sweep at once and raise the generation, and the
        // handle returned below would then carry the number of the slot's next tween. This way it
        // holds the dead generation, which Find rejects.
        MarkDead(index);
    }
    return Tween(*this, index, slot.generation);
}

Sequence Tweens::MakeSequence(LifelineWatch link) {
    const std::uint32_t index = Allocate();
    Slot& slot = slots_[index];
    slot.kind = TweenKind::Sequence;
    slot.links[0] = std::move(link);
    slot.linkCount = 1;
    return Sequence(*this, index, slot.generation);
}

// --- look-up -------------------------------------------------------------------------------

Tweens::Slot* Tweens::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    // Both tests are needed. The generation rejects handles to an earlier tween of a reused slot,
    // and `alive` rejects a dead one that still has its generation because Sweep has not run yet.
    if (slot.generation != generation || !slot.alive) return nullptr;
    return &slot;
}

const Tweens::Slot* Tweens::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<Tweens*>(this)->Find(index, generation);
}

bool Tweens::LinksAlive(const Slot& slot) const {
    for (std::uint8_t i = 0; i < slot.linkCount; ++i) {
        if (slot.links[i].expired()) return false;
    }
    return true;
}

int Tweens::ActiveCount() const {
    int count = 0;
    for (const Slot& slot : slots_)
        count += slot.alive && LinksAlive(slot) ? 1 : 0;
    return count;
}

// --- running -------------------------------------------------------------------------------

void Tweens::Startup(Slot& slot) {
    slot.started = true;
    float metric = 0.0f;
    switch (slot.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
        case TweenKind::LocalPosition:
        case TweenKind::LocalScale: {
            slot.from = slot.kind == TweenKind::LocalPosition ? slot.transform->LocalPosition()
                        : slot.kind == TweenKind::LocalScale  ? slot.transform->LocalScale()
                                                              : slot.transform->Position();
            // A relative end is an offset until now; from here on `to` is absolute. Startup must
            // therefore run once per tween, which `started` ensures, or the offset would be added
            // to twice.
            if (slot.relative) {
                if (slot.axis < 0) {
                    slot.to += slot.from;
                } else {
                    slot.to[slot.axis] += slot.from[slot.axis];
                }
            }
            metric = slot.axis < 0 ? glm::length(slot.to - slot.from)
                                   : std::abs(slot.to[slot.axis] - slot.from[slot.axis]);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            slot.rotationFrom = slot.kind == TweenKind::Rotation ? slot.transform->Rotation()
                                                                 : slot.transform->LocalRotation();
            // The stored turn is multiplied on the right, so it is applied about the object's own
            // axes as they stand at the start.
            if (slot.relative) slot.rotationTo = slot.rotationFrom * slot.rotationTo;
            metric = Angle(slot.rotationFrom, slot.rotationTo);
            PrepareSlerp(slot);
            break;
        case TweenKind::Float:
            slot.from.x = slot.getter();
            if (slot.relative) slot.to.x += slot.from.x;
            metric = std::abs(slot.to.x - slot.from.x);
            break;
        case TweenKind::Sequence:
            slot.lastLoop = -1;
            slot.previousLocal = -1.0;
            break;
    }
    if (slot.speedBased && slot.kind != TweenKind::Sequence) {
        // Until now `duration` held a speed. A distance of 10 at a speed of 5 gives 10 / 5 = 2
        // seconds. A speed of zero or less gives a duration of zero, which Seek treats as already
        // at the end.
        slot.duration = slot.duration > 0.0f ? metric / slot.duration : 0.0f;
        slot.speedBased = false;
    }
}

void Tweens::Apply(Slot& slot, float e) {
    Transform* t = slot.transform;
    switch (slot.kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition: {
            const bool local = slot.kind == TweenKind::LocalPosition;
            glm::vec3 value;
            if (slot.axis < 0) {
                value = glm::mix(slot.from, slot.to, e);
            } else {
                // The other two components are read afresh each time, so tweens of different axes
                // can run on one transform together without undoing each other.
                value = local ? t->LocalPosition() : t->Position();
                const int a = slot.axis;
                value[a] = slot.from[a] * (1.0f - e) + slot.to[a] * e;
            }
            if (local) {
                t->SetLocalPosition(value);
            } else {
                t->SetPosition(value);
            }
            break;
        }
        case TweenKind::LocalScale:
            t->SetLocalScale(glm::mix(slot.from, slot.to, e));
            break;
        case TweenKind::Rotation:
            t->SetRotation(SlerpPrepared(slot, e));
            break;
        case TweenKind::LocalRotation:
            t->SetLocalRotation(SlerpPrepared(slot, e));
            break;
        case TweenKind::Jump: {
            glm::vec3 value = glm::mix(slot.from, slot.to, e);
            // The fraction f runs from 0 to 1 within each hop, and 4f(1 - f) is a parabola that
            // peaks at 1 halfway. With 2 jumps, e = 0.25 gives hops = 0.5 and the full height,
            // while e = 0.5 gives hops = 1, f = 0 and a touch on the straight line. At e = 1 f is
            // 0 again, so the jump lands exactly on `to`.
            const float hops = e * static_cast<float>(slot.jumpCount);
            const float f = hops - std::floor(hops);
            value.y += slot.jumpHeight * 4.0f * f * (1.0f - f);
            t->SetPosition(value);
            break;
        }
        case TweenKind::Float:
            slot.setter(slot.from.x * (1.0f - e) + slot.to.x * e);
            break;
        case TweenKind::Sequence:
            break;
    }
}

bool Tweens::Seek(Slot& slot, bool fireCallbacks) {
    const bool sequence = slot.kind == TweenKind::Sequence;
    // A zero duration must not come this way, as it would be divided by; the general path below
    // handles it.
    if (!sequence && slot.loops == 1 && slot.duration > 0.0f) {
        // One pass, the common case.
        const bool finished = slot.position + kEndTolerance >= slot.duration;
        const float t = finished ? 1.0f : static_cast<float>(slot.position) / slot.duration;
        Apply(slot, Evaluate(slot.ease, t));
        return finished;
    }
    const double length = sequence ? slot.sequenceLength : slot.duration;
    bool finished = false;
    int pass = 0;
    double local = length;
    if (length <= 0.0) {
        // Without a length there are no passes to count. A finite tween is done at once with its
        // end value, and an endless one stays there without ever finishing.
        finished = slot.loops >= 0;
    } else {
        // With a length of 2 and 3 loops, position 4.5 gives pass 2 and local 0.5. Position 6
        // gives pass 3, which is past the last, so the pass goes back to 2 and `local` keeps the
        // full length: the tween rests at the end of its final pass.
        pass = static_cast<int>(std::floor((slot.position + kEndTolerance) / length));
        if (slot.loops >= 0 && pass >= PassCount(slot)) {
            finished = true;
            pass = PassCount(slot) - 1;
        } else {
            // The tolerance can start a pass a hair before its time, which would make `local`
            // slightly negative.
            local = std::clamp(slot.position - pass * length, 0.0, length);
        }
    }
    // Odd passes of a yoyo run backward, so one with 2 loops finishes in pass 1 at t = 0, back on
    // its start value.
    const bool backward = slot.loopType == LoopType::Yoyo && pass % 2 == 1;
    if (sequence) {
        if (pass != slot.lastLoop) {
            if (slot.lastLoop >= 0) {
                const bool wasBackward = slot.loopType == LoopType::Yoyo && slot.lastLoop % 2 == 1;
                // A frame rarely lands exactly on the end of a pass. The pass being left is first
                // played to its far end, so that children reach their last values and callbacks in
                // the remaining stretch are still crossed.
                RunItems(slot, wasBackward ? 0.0 : length, fireCallbacks);
            }
            // A restarted pass replays its calls from the beginning.
            if (!backward && slot.lastLoop >= 0 && slot.loopType == LoopType::Restart) {
                slot.previousLocal = -1.0;
            }
            slot.lastLoop = pass;
        }
        // A backward pass mirrors the time: in a sequence 4 seconds long, local 1 plays the
        // timeline at 3. The sequence's own ease is not applied; its children use theirs.
        RunItems(slot, backward ? length - local : local, fireCallbacks);
    } else {
        float t = length > 0.0 ? static_cast<float>(local / length) : 1.0f;
        if (backward) t = 1.0f - t;
        Apply(slot, Evaluate(slot.ease, t));
    }
    return finished;
}

void Tweens::RunItems(Slot& sequence, double local, bool fireCallbacks) {
    const double previous = sequence.previousLocal;
    const std::uint32_t generation = sequence.generation;
    // A call may kill the sequence. During Advance the slot is then dead but keeps its generation;
    // outside it the slot may already be swept and reused, which the generation shows.
    const auto gone = [&] { return !sequence.alive || sequence.generation != generation; };
    for (std::size_t i = 0; i < sequence.items.size(); ++i) {
        // Not read after a call: a call that kills the sequence clears its timeline.
        const detail::SequenceItem& item = sequence.items[i];
        if (item.isCallback) {
            // Going forward, a callback at 1.0 runs on the step from 0.98 to 1.01 and not on the
            // next one, because `previous` is then past it. The initial previousLocal of -1 lets a
            // callback at 0 run too. The tolerance changes sign going backward, so a callback at
            // the turning point of a yoyo does not run twice.
            const bool crossed =
                local >= previous
                    ? previous < item.at - kEndTolerance && item.at - kEndTolerance <= local
                    : local <= item.at + kEndTolerance && item.at + kEndTolerance < previous;
            if (crossed && fireCallbacks) {
                Call(sequence, [&]() -> TweenCallback& { return sequence.items[i].callback; });
                if (gone()) return;
            }
            continue;
        }
        const std::uint32_t childGeneration = item.childGeneration;
        Slot* child = Find(item.child, childGeneration);
        if (!child) continue;
        if (!LinksAlive(*child)) {
            Kill(item.child);
            continue;
        }
        // A child is left untouched until its own delay is over, so its start values include what
        // earlier children did. One placed at 1.0 with a delay of 0.5 starts at 1.5.
        if (!child->started && local + kEndTolerance < item.at + child->delay) continue;
        // With a start of 1 and a span of 2, local 1.7 gives 0.7 and local 5 gives 2. A child that
        // a long frame jumps over is thus still started and put on its end value.
        const double childTime = std::clamp(local - item.at, 0.0, item.span);
        // Clamping gives the same number on every step beyond the child's end, so an exact
        // comparison works. Without this skip a finished child would keep writing its end value
        // and fight a later child on the same target.
        if (child->started && childTime == child->lastSeek) continue;
        child->lastSeek = childTime;
        child->position = std::max(0.0, childTime - child->delay);
        if (!child->started) Startup(*child);
        const bool done = Seek(*child, fireCallbacks);
        if (!fireCallbacks) {
            // In a silent seek the completion is recorded without a call, so a later step does not
            // report it.
            child->completeFired = done;
            continue;
        }
        Call(*child, &Slot::onUpdate);
        if (child->generation == childGeneration) {  // not killed and reused by the call
            if (done && !child->completeFired) {
                child->completeFired = true;
                Call(*child, &Slot::onComplete);
            } else if (!done) {
                // Moving back from the end arms onComplete again, so a child of a looping sequence
                // reports its completion once more in a later pass.
                child->completeFired = false;
            }
        }
        if (gone()) return;
    }
    sequence.previousLocal = local;
}

void Tweens::FireComplete(Slot& slot) {
    // The state is set before the callback runs, so a Restart made from inside it is not undone
    // here.
    slot.finished = true;
    slot.playing = false;
    if (!slot.completeFired) {
        slot.completeFired = true;
        Call(slot, &Slot::onComplete);
    }
}

void Tweens::AfterRoutines() {
    Advance(world_.time.deltaTime, world_.time.unscaledDeltaTime);
}

void Tweens::Advance(float scaledSeconds, float unscaledSeconds) {
    // While depth_ is above zero Sweep returns at once, so kills made by callbacks only mark
    // slots. The entries of running_ keep their places for the loop below, and `slot` cannot
    // become another tween halfway through a step.
    ++depth_;
    const std::size_t count = running_.size();  // tweens made during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = running_[i];
        Slot& slot = slots_[index];
        // Children of sequences may still be listed until the next sweep. They are skipped because
        // their sequence moves them through RunItems.
        if (!slot.alive || slot.inSequence || !slot.playing) continue;
        if (!LinksAlive(slot)) {
            Kill(index);
            continue;
        }
        double dt = slot.unscaled ? unscaledSeconds : scaledSeconds;
        if (slot.delayLeft > 0.0) {
            slot.delayLeft -= dt;
            if (slot.delayLeft > 0.0) continue;
            // The part of the frame beyond the delay is played at once: with 0.010 left and a
            // frame of 0.016, the tween starts with 0.006 seconds.
            dt = -slot.delayLeft;
            slot.delayLeft = 0.0;
        }
        if (!slot.started) Startup(slot);
        slot.position += dt;
        const bool done = Seek(slot, true);
        if (!slot.alive) continue;
        Call(slot, &Slot::onUpdate);
        if (done && slot.alive) {
            FireComplete(slot);
            if (slot.autoKill) Kill(index);
        }
    }
    --depth_;
    Sweep();
}

// --- control -----------------------------------------------------------------------------

void Tweens::CompleteSlot(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.alive || !LinksAlive(slot)) return;
    // A tween still waiting out its delay is started here as well, since a relative end is known
    // only once the start value is read.
    if (!slot.started) Startup(slot);
    slot.delayLeft = 0.0;
    const double length =
        slot.kind == TweenKind::Sequence ? slot.sequenceLength : static_cast<double>(slot.duration);
    if (slot.loops < 0) {
        // Endless: finish on the end of a forward pass.
        slot.position = length;
        // With endless loops Seek would never report the end, so the tween becomes a single pass
        // for good.
        slot.loops = 1;
    } else {
        // Three passes of 2 seconds give position 6, which Seek resolves to the end of the last
        // pass. For a yoyo with an even count that is the start value.
        slot.position = length * PassCount(slot);
    }
    Seek(slot, true);
    if (slot.alive) FireComplete(slot);
}

void Tweens::Restart(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.alive) return;
    // A tween that has not started has changed nothing, so there is nothing to rewind. One that
    // has started keeps its recorded start values and does not read them again.
    if (slot.started) {
        slot.position = 0.0;
        if (slot.kind == TweenKind::Sequence) {
            // Rewind children last to first so that the earliest start value wins.
            for (auto it = slot.items.rbegin(); it != slot.items.rend(); ++it) {
                Slot* child = it->isCallback ? nullptr : Find(it->child, it->childGeneration);
                if (!child || !child->started || !LinksAlive(*child)) continue;
                child->position = 0.0;
                child->lastSeek = 0.0;
                child->completeFired = false;
                Seek(*child, false);
            }
            slot.lastLoop = -1;
            slot.previousLocal = -1.0;
        } else {
            Seek(slot, false);
        }
    }
    slot.position = 0.0;
    // The delay is waited out again, with the target already back at its start.
    slot.delayLeft = slot.delay;
    slot.finished = false;
    slot.completeFired = false;
    slot.playing = true;
}

void Tweens::Kill(std::uint32_t index) {
    MarkDead(index);
    // Outside Advance the slot is rebuilt before this returns, so values needed from it must be
    // read before the call.
    if (depth_ == 0) Sweep();
}

void Tweens::MarkDead(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.alive) return;
    slot.alive = false;
    LeaveRunning(slot, index);
    // An index queued twice would land in free_ twice, and two tweens would then share one slot.
    if (!slot.queuedFree) {
        slot.queuedFree = true;
        pendingFree_.push_back(index);
    }
    for (const detail::SequenceItem& item : slot.items) {
        // Find checks the generation, so a child that died earlier and whose slot now serves
        // another tween is left alone.
        if (!item.isCallback && Find(item.child, item.childGeneration)) MarkDead(item.child);
    }
}

void Tweens::AddItem(std::uint32_t sequenceIndex, double at, Tween tween) {
    Slot& sequence = slots_[sequenceIndex];
    // Slot indices mean something only within one engine; in another world the same index could
    // name an unrelated tween.
    if (tween.tweens_.Get() != this) {
        LogWarning("tween: a sequence can only hold tweens of its own world");
        return;
    }
    Slot* child = Find(tween.index_, tween.generation_);
    if (!child || child->inSequence || child->started || tween.index_ == sequenceIndex ||
        sequence.started) {
        LogWarning("tween: only a fresh tween can join a sequence that has not started");
        return;
    }
    if (child->loops < 0) {
        LogWarning("tween: endless loops inside a sequence play once");
        // An endless child would have no finite span, and the length of the sequence could not be
        // worked out.
        child->loops = 1;
    }
    if (child->speedBased) {
        LogWarning("tween: a speed-based tween inside a sequence reads its speed as a duration");
        // The real duration depends on a distance measured at the child's start, but its span is
        // needed now.
        child->speedBased = false;
    }
    child->inSequence = true;
    LeaveRunning(*child, tween.index_);
    child->playing = true;
    const double length = child->kind == TweenKind::Sequence ? child->sequenceLength
                                                             : static_cast<double>(child->duration);
    detail::SequenceItem item;
    item.at = std::max(0.0, at);
    // A delay of 0.5 and two passes of 1 second give a span of 2.5.
    item.span = child->delay + length * PassCount(*child);
    item.child = tween.index_;
    item.childGeneration = tween.generation_;
    sequence.lastItemStart = item.at;
    // An item may lie inside an earlier, longer one: spans of 0 to 3 and 1 to 2 keep the length at
    // 3.
    sequence.sequenceLength = std::max(sequence.sequenceLength, item.at + item.span);
    sequence.items.push_back(std::move(item));
}

void Tweens::LeaveRunning(Slot& slot, std::uint32_t index) {
    if (!slot.listed) return;
    // Outside a pass the last entry (a tween just made, a sequence killed before anything
    // newer) goes at once; anything else waits for the next sweep.
    if (depth_ == 0 && running_.back() == index) {
        running_.pop_back();
        slot.listed = false;
    } else {
        // Removing an entry in the middle of a pass would shift the ones Advance has yet to visit.
        runningStale_ = true;
    }
}

void Tweens::Sweep() {
    if (depth_ > 0) return;
    if (runningStale_) {
        runningStale_ = false;
        // The order of the remaining entries is kept. Stale entries go before their slots can be
        // reused; otherwise a new tween in such a slot would be listed twice and advance twice a
        // frame.
        std::erase_if(running_, [this](std::uint32_t index) {
            Slot& slot = slots_[index];
            if (slot.alive && !slot.inSequence) return false;
            slot.listed = false;
            return true;
        });
    }
    for (const std::uint32_t index : pendingFree_) {
        Slot& slot = slots_[index];
        // Rebuilding the slot would reset its generation to 1, so the next number is carried over.
        // Handles to the old tween then no longer match.
        const std::uint32_t generation = slot.generation + 1;
        // The timeline keeps its room: a sequence made every frame allocates nothing.
        std::vector<detail::SequenceItem> items = std::move(slot.items);
        items.clear();
        // Made afresh in place (every member has its default): cheaper than assigning a
        // zeroed record over it.
        std::destroy_at(&slot);
        ::new (static_cast<void*>(&slot)) Slot;
        slot.generation = generation;
        slot.items = std::move(items);
        free_.push_back(index);
    }
    pendingFree_.clear();
}

}  // namespace zr
