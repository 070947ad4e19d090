#pragma once
// Initialize: the start-up entry. The first one of an app run turns its scene object into the
// persistent shell object and runs SA::Hide::Initialize; any later one removes its object.
// Launched in another scene than the loading scene (build index 0), it loads that first.

#include "platform/core/Component.h"

namespace zr {

class Initialize : public Component {
  public:
    // Runs Init().
    void Awake() override;
    void Init();
};

}  // namespace zr
