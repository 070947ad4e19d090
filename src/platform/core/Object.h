#pragma once
// Object: what scene objects and components share: a name, a unique instance id and a lifeline
// that Ref<T> watches.

#include <string>

#include "platform/core/Ref.h"

namespace zr {

class Object {
  public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the app run; never reused.
    int GetInstanceID() const { return instanceId_; }
    LifelineWatch GetLifeline() const { return lifeline_; }
    // True until the object is destroyed (its Refs read null from then on).
    bool IsAlive() const { return lifeline_ != nullptr; }

  protected:
    // Called once when the object is destroyed; Refs to it read null afterwards.
    void CutLifeline() { lifeline_.reset(); }

  private:
    int instanceId_;
    LifelineOwner lifeline_;
};

}  // namespace zr
