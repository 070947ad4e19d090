#pragma once
// EnvironmentSettings: the settings asset "EnvironmentSettings": the environments and how many
// consecutive template numbers share one. The defaults are the game's three environments
// (Suburb day, Desert sunset, Frozen night), five templates each.

#include <vector>

#include "world/EnvironmentOptions.h"

namespace zr {

class EnvironmentSettings {
  public:
    static constexpr const char* kAssetType = "EnvironmentSettings";

    EnvironmentSettings();

    bool IsActive = true;  // false: the environment manager does nothing at all
    int ChangeEnvironmentPerLevel = 5;
    std::vector<zr::EnvironmentOptions> EnvironmentOptions;  // indexed from 0

    template <class V>
    void Reflect(V& v) {
        v("IsActive", IsActive);
        v("ChangeEnvironmentPerLevel", ChangeEnvironmentPerLevel);
        v("EnvironmentOptions", EnvironmentOptions);
    }
};

}  // namespace zr
