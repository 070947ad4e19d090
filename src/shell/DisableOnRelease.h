#pragma once
// DisableOnRelease: hides its own object when created in a release build (the settings'
// releaseSettings.buildType); a development build leaves it as it is. For development-only
// objects such as the developer panel and the button that opens it.

#include "platform/core/Component.h"

namespace zr {

class DisableOnRelease : public Component {
  public:
    void Awake() override;  // release build: hide this object
};

}  // namespace zr
