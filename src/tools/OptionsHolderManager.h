#pragma once
// OptionsHolderManager: the scene's registry of the gameplay settings assets. It shares them
// (never owns them alone) with the components that reference them directly.
// On creation (Awake) it becomes `Instance`, replacing any earlier one; readers use it from
// their first frame on.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class CarSettings;
class ZombieSettings;
class EconomySettings;
class EnvironmentSettings;
class FinishSettings;
class UpgradeSettings;

class OptionsHolderManager : public Component {
  public:
    // The last registry created, or null once it has been destroyed.
    static inline Ref<OptionsHolderManager> Instance;

    void Awake() override { Instance = this; }

    // Designer-set.
    std::shared_ptr<zr::CarSettings> CarSettings;
    std::vector<std::shared_ptr<zr::ZombieSettings>> ZombieSettingsList;
    std::shared_ptr<zr::EconomySettings> EconomySettings;
    std::shared_ptr<zr::EnvironmentSettings> EnvironmentSettings;
    std::shared_ptr<zr::FinishSettings> FinishSettings;
    std::shared_ptr<zr::UpgradeSettings> UpgradeSettings;
};

}  // namespace zr
