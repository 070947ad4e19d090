#pragma once
// UpgradeSettings: the settings asset "UpgradeSettings" of the upgrade shop, shared by
// reference (std::shared_ptr) between the upgrade buttons and the OptionsHolderManager.
// Also holds each button's designer data (UpgradeButtonSettings), so prices and gains are
// tuned in JSON.

#include <string>

#include "economy/UpgradeButtonSettings.h"
#include "tools/UpgradeTypes.h"

namespace zr {

class UpgradeSettings {
  public:
    static constexpr const char* kAssetType = "UpgradeSettings";

    bool IsActive = false;            // read by no operation
    bool IsChangeableActive = false;  // every refresh rewrites each cost curve's last key
    int BoostCostTime = 3;            // last level (time of the last cost key) of Boost
    float BoostCostValue = 150.0f;    // price at that level
    int PowerCostTime = 3;
    float PowerCostValue = 150.0f;
    int IncomeCostTime = 3;
    float IncomeCostValue = 150.0f;
    std::string MaxText = "MAX ";     // price text once bought out
    std::string LevelText = "Lvl. ";  // prefix of the level text
    std::string CostText = " $";      // suffix of the price text
    int TutorialGetMoney = 117;       // balance guaranteed when the first level is won

    // Designer data of the three buttons.
    UpgradeButtonSettings Boost = UpgradeButtonSettings::Default(UpgradeTypes::Boost);
    UpgradeButtonSettings Power = UpgradeButtonSettings::Default(UpgradeTypes::Power);
    UpgradeButtonSettings Income = UpgradeButtonSettings::Default(UpgradeTypes::Income);

    // The block of that button (Boost's for a value outside the enumeration).
    const UpgradeButtonSettings& ButtonSettings(UpgradeTypes type) const {
        switch (type) {
            case UpgradeTypes::Power:
                return Power;
            case UpgradeTypes::Income:
                return Income;
            default:
                return Boost;
        }
    }

    template <class V>
    void Reflect(V& v) {
        v("IsActive", IsActive);
        v("IsChangeableActive", IsChangeableActive);
        v("BoostCostTime", BoostCostTime);
        v("BoostCostValue", BoostCostValue);
        v("PowerCostTime", PowerCostTime);
        v("PowerCostValue", PowerCostValue);
        v("IncomeCostTime", IncomeCostTime);
        v("IncomeCostValue", IncomeCostValue);
        v("MaxText", MaxText);
        v("LevelText", LevelText);
        v("CostText", CostText);
        v("TutorialGetMoney", TutorialGetMoney);
        v("Boost", Boost);
        v("Power", Power);
        v("Income", Income);
    }
};

}  // namespace zr
