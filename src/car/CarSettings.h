#pragma once
// CarSettings: the settings asset "CarSettings" that tunes the player car. One instance serves
// a game scene, shared by reference (std::shared_ptr) between the car's components, the
// OptionsHolderManager and the finish sequence; every run-time write is seen by all at once.
// Run-time switches: SwerveSettings.CanSwerve, MoveForwardSettings.CanMoveForward and
// MoveForwardSettings.CurrentAccelerationRate (false/0 on load, never read from JSON).

#include "car/BodySettings.h"
#include "car/MoveForwardSettings.h"
#include "car/SwerveSettings.h"
#include "car/WheelSettings.h"

namespace zr {

class CarSettings {
  public:
    static constexpr const char* kAssetType = "CarSettings";

    zr::SwerveSettings SwerveSettings;
    zr::MoveForwardSettings MoveForwardSettings;
    zr::WheelSettings WheelSettings;
    zr::BodySettings BodySettings;

    template <class V>
    void Reflect(V& v) {
        v("SwerveSettings", SwerveSettings);
        v("MoveForwardSettings", MoveForwardSettings);
        v("WheelSettings", WheelSettings);
        v("BodySettings", BodySettings);
    }
};

}  // namespace zr
