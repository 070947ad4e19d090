#pragma once
// Tweens: the world's tween engine. It advances every tween once per frame right after the
// routines (before LateUpdate), on scaled time unless a tween asks for unscaled time. Start
// values are read when a tween starts (after its delay). A tween stops silently, without
// calling back, once its target (or a linked object) is destroyed; tweens keep running while
// their object is inactive. Callbacks run on the main thread and may make or kill tweens.
//
//   Tweens::Of(GetWorld()).LocalMove(car, {0.4f, 0.3f, 23.0f}, 2.0f).SetEase(Ease::Linear);
//
// Fades and fills of UI images and texts: TweenTargets.h.

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSlot.h"

namespace zr {

class Transform;
class World;

class Tweens final : public WorldSystem {
  public:
    explicit Tweens(World& world);
    ~Tweens() override;
    // The world's tween engine, added on first use.
    static Tweens& Of(World& world);
    LifelineWatch GetLifeline() const { return lifeline_; }

    // Transform tweens (durations in seconds). Rotations take the shortest way round.
    Tween Move(Transform& target, const glm::vec3& end, float duration);
    Tween MoveX(Transform& target, float end, float duration) {
        return Axis(target, 0, end, duration, false);
    }
    Tween MoveY(Transform& target, float end, float duration) {
        return Axis(target, 1, end, duration, false);
    }
    Tween MoveZ(Transform& target, float end, float duration) {
        return Axis(target, 2, end, duration, false);
    }
    Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
    Tween LocalMoveX(Transform& target, float end, float duration) {
        return Axis(target, 0, end, duration, true);
    }
    Tween LocalMoveY(Transform& target, float end, float duration) {
        return Axis(target, 1, end, duration, true);
    }
    Tween LocalMoveZ(Transform& target, float end, float duration) {
        return Axis(target, 2, end, duration, true);
    }
    // World rotation to Euler angles (degrees).
    Tween Rotate(Transform& target, const glm::vec3& endEuler, float duration);
    Tween LocalRotate(Transform& target, const glm::vec3& endEuler, float duration);
    // Local scale.
    Tween Scale(Transform& target, const glm::vec3& end, float duration);
    Tween Scale(Transform& target, float end, float duration) {
        return Scale(target, glm::vec3(end), duration);
    }
    // World position to `end` while hopping `jumps` times `height` high (the ease drives both).
    Tween Jump(Transform& target, const glm::vec3& end, float height, int jumps, float duration);

    // A float from getter() to `end`, written through setter. `link` (a game object, component
    // or transform) is what the getter and setter touch: the tween stops when it is destroyed.
    template <class L>
    Tween To(const L& link, TweenGetter getter, TweenSetter setter, float end, float duration) {
        return MakeFloat(link.GetLifeline(), std::move(getter), std::move(setter), end, duration);
    }
    // An empty sequence, stopped when `link` is destroyed (link what its callbacks touch).
    template <class L>
    Sequence NewSequence(const L& link) {
        return MakeSequence(link.GetLifeline());
    }

    // Tweens and sequences alive (children of sequences included).
    int ActiveCount() const;
    // Advances every tween by this frame's time.
    void AfterRoutines() override;
    // Advances every tween by the given seconds (AfterRoutines passes the world's frame time).
    void Advance(float scaledSeconds, float unscaledSeconds);

  private:
    friend class Tween;
    friend class Sequence;
    using Slot = detail::TweenSlot;

    Tween Axis(Transform& target, int axis, float end, float duration, bool local);
    Tween MakeTransform(detail::TweenKind kind, Transform& target, float duration);
    Tween MakeFloat(LifelineWatch link, TweenGetter getter, TweenSetter setter, float end,
                    float duration);
    Sequence MakeSequence(LifelineWatch link);
    std::uint32_t Allocate();
    Slot* Find(std::uint32_t index, std::uint32_t generation);
    const Slot* Find(std::uint32_t index, std::uint32_t generation) const;
    bool LinksAlive(const Slot& slot) const;
    void Startup(Slot& slot);
    // Applies the slot's value at its position; true once its last pass has ended.
    bool Seek(Slot& slot, bool fireCallbacks);
    void Apply(Slot& slot, float eased);
    void RunItems(Slot& sequence, double local, bool fireCallbacks);
    void FireComplete(Slot& slot);
    void CompleteSlot(std::uint32_t index);
    void Restart(std::uint32_t index);
    void Kill(std::uint32_t index);
    void MarkDead(std::uint32_t index);  // with its children; freed by the next Sweep
    void AddItem(std::uint32_t sequence, double at, Tween tween);
    // The slot died or joined a sequence: off the running list.
    void LeaveRunning(Slot& slot, std::uint32_t index);
    void Sweep();

    World& world_;
    LifelineOwner lifeline_;
    std::deque<Slot> slots_;  // a deque: references stay valid while callbacks add tweens
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;  // top-level tweens and sequences, in creation order
    bool runningStale_ = false;           // running_ may hold dead or joined slots
    std::vector<std::uint32_t> pendingFree_;
    int depth_ = 0;  // > 0 while advancing
};

}  // namespace zr
