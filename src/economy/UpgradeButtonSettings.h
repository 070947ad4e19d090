#pragma once
// UpgradeButtonSettings: the designer data of one upgrade button (one UpgradeManager), kept in
// the "UpgradeSettings" asset so that prices and gains are tuned in JSON. The scene builder
// copies it into the button's fields of the same names (camelCase there).

#include <array>

#include "platform/curve/KeyframeCurve.h"
#include "tools/UpgradeTypes.h"

namespace zr {

class UpgradeButtonSettings {
  public:
    bool UseCostCurve = true;           // last level = last key time of CostCurve
    bool UseGetCurve = false;           // gain from WhatWeGetCurve
    bool UseCostIncreaseValue = false;  // last level = CostLevelCount (without UseCostCurve)
    bool UseGetIncreaseValue = true;    // gain = GetIncreaseValue (without UseGetCurve)
    KeyframeCurve CostCurve;            // price by level
    KeyframeCurve WhatWeGetCurve;       // gain by level
    float CostIncreaseValue = 0.0f;
    int CostLevelCount = 0;
    float GetIncreaseValue = 0.0f;
    bool HasLevelText = true;
    bool HasLevelSlider = true;
    bool HasMaxLevelText = true;
    bool HasMaxLevelObject = false;

    // The shipped tuning of that button: prices for levels 1 to 20 (15 and 24 first, then
    // about x1.3 per level); Boost +0.25 s of nitro and Income +1 money per kill per level.
    // Header-only, so that readers of UpgradeSettings need not link the economy module.
    static UpgradeButtonSettings Default(UpgradeTypes type) {
        // Levels 1 and 2 together stay within the 117 money guaranteed after the first win,
        // since the upgrade tutorial buys each of the three buttons twice.
        constexpr std::array<float, 20> prices{15,  24,  31,   41,   53,   69,  89,
                                               116, 151, 196,  255,  331,  430, 559,
                                               727, 945, 1228, 1597, 2076, 2699};
        UpgradeButtonSettings settings;
        for (std::size_t i = 0; i < prices.size(); ++i) {
            settings.CostCurve.AddKey(Keyframe{static_cast<float>(i + 1), prices[i], 0.0f, 0.0f});
        }
        settings.WhatWeGetCurve.AddKey(Keyframe{1.0f, 0.0f, 0.0f, 0.0f});
        if (type == UpgradeTypes::Boost) settings.GetIncreaseValue = 0.25f;  // seconds of nitro
        if (type == UpgradeTypes::Income) settings.GetIncreaseValue = 1.0f;  // money per kill
        return settings;  // Power's brake step is fixed: no gain
    }

    template <class V>
    void Reflect(V& v) {
        v("UseCostCurve", UseCostCurve);
        v("UseGetCurve", UseGetCurve);
        v("UseCostIncreaseValue", UseCostIncreaseValue);
        v("UseGetIncreaseValue", UseGetIncreaseValue);
        v("CostCurve", CostCurve);
        v("WhatWeGetCurve", WhatWeGetCurve);
        v("CostIncreaseValue", CostIncreaseValue);
        v("CostLevelCount", CostLevelCount);
        v("GetIncreaseValue", GetIncreaseValue);
        v("HasLevelText", HasLevelText);
        v("HasLevelSlider", HasLevelSlider);
        v("HasMaxLevelText", HasMaxLevelText);
        v("HasMaxLevelObject", HasMaxLevelObject);
    }
};

}  // namespace zr
