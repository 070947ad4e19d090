#pragma once
// PersistentSingleton<T>: a component base that keeps one live T for the whole app run.
// On creation (Awake): when a live T already is the instance, this component's whole object
// is deactivated and destroyed; otherwise this becomes the instance, its object survives
// scene loads, and Initialize (a no-op, not virtual) runs.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace zr {

template <class T>
class PersistentSingleton : public Component {
  public:
    // The live instance, or null.
    static T* Instance() { return instance_.Get(); }

    void Initialize() {}

    void Awake() override {
        if (instance_) {
            // Deactivated first so the duplicate's components do not run before it goes.
            GetGameObject().SetActive(false);
            GetWorld().Destroy(GetGameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        GetGameObject().DontDestroyOnLoad();
        Initialize();
    }

  private:
    static inline Ref<T> instance_;
};

}  // namespace zr
