#pragma once
// ZombieSettings: the settings asset "ZombieSettings" shared by many zombies: death clean-up,
// blood colour, ragdoll push and the chase's detection and turning. Fields without a default
// of their own are 0 until the designer data sets them. The last four make the kinds differ
// in play (a kind's own asset lays its values over the shared one); at 1 (and a walking speed
// of 5) a zombie is the baseline man.

#include <cstdint>

#include "tools/ZombieBloodTypes.h"

namespace zr {

class ZombieSettings {
  public:
    static constexpr const char* kAssetType = "ZombieSettings";

    float DeadForcePower = 0.0f;          // newtons of the optional ragdoll push
    bool IsDeadDisable = true;            // remove the corpse after DisableDeadZombieDelay
    float DisableDeadZombieDelay = 3.0f;  // seconds
    ZombieBloodTypes BloodType = ZombieBloodTypes::Red;  // index of the death effect
    float CheckRadiusAmount = 0.0f;                      // world units of car detection
    std::uint32_t CheckLayers = 0;                       // layer mask of what counts as the car
    float Damping = 0.0f;             // turning rate toward the target, per second
    float BodyScale = 1.0f;           // size of the whole zombie
    float MassScale = 1.0f;           // body and bone masses: heavier ones fly less far
    float MoveSpeed = 5.0f;           // chase walking speed, world units per second
    float HitBrakeMultiplier = 1.0f;  // how hard ramming one brakes the car (depth and length)

    template <class V>
    void Reflect(V& v) {
        v("DeadForcePower", DeadForcePower);
        v("IsDeadDisable", IsDeadDisable);
        v("DisableDeadZombieDelay", DisableDeadZombieDelay);
        v("BloodType", BloodType);
        v("CheckRadiusAmount", CheckRadiusAmount);
        v("CheckLayers", CheckLayers);
        v("Damping", Damping);
        v("BodyScale", BodyScale);
        v("MassScale", MassScale);
        v("MoveSpeed", MoveSpeed);
        v("HitBrakeMultiplier", HitBrakeMultiplier);
    }
};

}  // namespace zr
