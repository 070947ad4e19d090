#pragma once
// PanelManager: shows the panels of each screen of the game scene. The panel list and the
// screens' contents are not here yet: the screen operations are empty for now.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class PanelManager : public Component {
  public:
    static Ref<PanelManager> manager;

    void GamePanel() {}
    void WinPanel() {}
    void LosePanel() {}

    // manager = this.
    void Awake() override { manager = this; }
};

}  // namespace zr
