#include "shell/PanelManager.h"

namespace zr {

Ref<PanelManager> PanelManager::manager;

}  // namespace zr
