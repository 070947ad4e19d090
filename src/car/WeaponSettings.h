#pragma once
// WeaponSettings: the settings asset of one roof weapon: which bullets it fires, what it looks
// for and how fast it turns and shoots. Every field is 0 until the designer data sets it.

#include <cstdint>

#include "tools/WeaponTypes.h"

namespace zr {

class WeaponSettings {
  public:
    static constexpr const char* kAssetType = "WeaponSettings";

    WeaponTypes WeaponType = WeaponTypes::Gun;  // selects the bullet pool
    std::uint32_t CheckLayers = 0;              // layer mask of the shapes it shoots at
    float CheckRadiusAmount = 0.0f;             // world units; also the trigger sphere's radius
    float Damping = 0.0f;                       // fraction of the remaining turn per second
    float FireRate = 0.0f;                      // seconds between shots

    template <class V>
    void Reflect(V& v) {
        v("WeaponType", WeaponType);
        v("CheckLayers", CheckLayers);
        v("CheckRadiusAmount", CheckRadiusAmount);
        v("Damping", Damping);
        v("FireRate", FireRate);
    }
};

}  // namespace zr
