#pragma once
// Singleton<T>: a component base that keeps one live T per scene in `Instance()`.
// On creation (Awake): when another live T is the instance, this component disables and
// destroys itself (its object stays); otherwise it becomes the instance and Initialize runs.
// A destroyed instance counts as absent, so the next scene's first T takes over.
// Subclasses that override Awake must call Singleton<T>::Awake().

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace zr {

template <class T>
class Singleton : public Component {
  public:
    // The live instance, or null.
    static T* Instance() { return instance_.Get(); }

    // Runs once when this component becomes the instance. Does nothing here.
    virtual void Initialize() {}

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* current = instance_.Get();
        if (current && current != self) {
            // Disabled first so the duplicate never runs OnEnable, Start or Update.
            SetEnabled(false);
            GetWorld().Destroy(*this);
            return;
        }
        instance_ = self;
        Initialize();
    }

  private:
    static inline Ref<T> instance_;
};

}  // namespace zr
