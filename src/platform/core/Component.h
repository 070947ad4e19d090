#pragma once
// Component: a behaviour attached to a scene object.
// Hooks and their order: Awake and OnEnable when the component is added to (or instantiated in)
// an active object; Start once before its first Update; then every frame FixedUpdate (per fixed
// step), Update, LateUpdate; OnDisable on disable, deactivation, destruction and scene unload;
// OnDestroy last. Physics notifications arrive after the physics step, never inside it.

#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zr {

class Collider;
class Collision;
class GameObject;
class Transform;
class World;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner_; }
    // Kept beside the owner when attached: hooks ask for them every frame.
    Transform& GetTransform() const { return *transform_; }
    World& GetWorld() const { return *world_; }

    bool IsEnabled() const { return enabled_; }
    // Runs OnEnable / OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a timed routine on this component and runs it up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls a member operation of this component after `seconds` of scaled time,
    // unless the component is gone or the call was cancelled.
    template <class T>
    RoutineHandle Invoke(void (T::*operation)(), float seconds) {
        T* self = static_cast<T*>(this);
        return StartRoutine(DelayedCall(seconds, [self, operation] { (self->*operation)(); }));
    }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notifications, delivered after the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // False when the concrete type overrides none of the four above (nothing to tell it).
    bool HearsPhysics() const { return (frameHooks_ & 8) != 0; }

  private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class World;
    static Routine DelayedCall(float seconds, std::function<void()> call);

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's
    World* world_ = nullptr;          // the owner's
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    // A routine was started on it once: only then can stopping its routines find any.
    bool hadRoutine_ = false;
    // Index in the world's walk of each frame hook (FixedUpdate, Update, LateUpdate); -1: none.
    int hookSlot_[3] = {-1, -1, -1};
    int typeSlot_ = 0;    // TypeSlot of the concrete type, set by AddComponent
    int typeIndex_ = -1;  // index in the world's list of that type
    // Which of FixedUpdate, Update, LateUpdate the concrete type overrides (bits 0, 1, 2), so
    // that the frame skips calls to the empty defaults; bit 3: any physics notification.
    unsigned char frameHooks_ = 15;
};

}  // namespace zr
