#pragma once
// PanelTypeHolder: tags a panel's scene object with the panel type the panel manager switches
// it by. No behaviour.

#include "platform/core/Component.h"
#include "tools/PanelType.h"

namespace zr {

class PanelTypeHolder : public Component {
  public:
    PanelTypeHolder() = default;
    explicit PanelTypeHolder(PanelType type) : panelType(type) {}

    PanelType panelType = PanelType::menu;  // designer-set
};

}  // namespace zr
