#pragma once
// UpgradeButtonSettings: the designer data of one upgrade button (one UpgradeManager), kept in
// the "UpgradeSettings" asset so that prices and gains are tuned in JSON. The scene builder
// copies it into the button's fields of the same names (camelCase there).

#include <array>
#include <cmath>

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

    // The shipped tuning of that button: 15 and 24 for levels 1 and 2, then each price 1.25
    // times the last up to level 40 (Power 1.35 times, up to level 23: its fixed brake step
    // would take the saved brake below zero after a 24th purchase); Boost +0.25 s of nitro and
    // Income +1 money per kill per level. Header-only, so that readers of UpgradeSettings need
    // not link the economy module.
    static UpgradeButtonSettings Default(UpgradeTypes type) {
        // Levels 1 and 2 together stay within the 117 money guaranteed after the first win,
        // since the upgrade tutorial buys each of the three buttons twice.
        const bool power = type == UpgradeTypes::Power;
        const int last = power ? 23 : 40;
        const double growth = power ? 1.35 : 1.25;
        UpgradeButtonSettings settings;
        settings.CostCurve.AddKey(Keyframe{1.0f, 15.0f, 0.0f, 0.0f});
        double price = 24.0;
        for (int level = 2; level <= last; ++level) {
            if (level > 2) price *= growth;
            settings.CostCurve.AddKey(Keyframe{static_cast<float>(level),
                                               static_cast<float>(std::round(price)), 0.0f, 0.0f});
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
