#pragma once
// MoveForwardSettings: driving along the path. CurrentAccelerationRate and CanMoveForward are
// run-time values and never stored.

namespace zr {

class MoveForwardSettings {
  public:
    bool MoveForwardActive = false;        // designer switch for driving and nitro
    bool TapHoldMove = false;              // advance only while the pointer is held
    float CurrentAccelerationRate = 0.0f;  // run time: rate of the last speed target, units/s²
    float AccelerationRate = 10.0f;        // units/s², at the start and after brake or nitro
    float BoostAccelerationRate = 10.0f;   // units/s², when nitro starts
    float DecelerationRate = 10.0f;        // units/s², whenever above the target
    float NormalMoveSpeed = 0.0f;          // cruising target, path units per second
    float SpeedMeterMultiplier = 8.0f;     // kept for the designers; nothing reads it
    float HitBrakeMultiplier = 4.0f;       // factor of the hit-brake divisor
    float NitroSpeed = 0.0f;               // target during nitro; full scale of the speed meter
    float StuckLimit = 5.0f;               // at or below this (once armed) the car is stuck
    bool CanMoveForward = false;           // run time: whether the car drives now

    template <class V>
    void Reflect(V& v) {
        v("MoveForwardActive", MoveForwardActive);
        v("TapHoldMove", TapHoldMove);
        v("AccelerationRate", AccelerationRate);
        v("BoostAccelerationRate", BoostAccelerationRate);
        v("DecelerationRate", DecelerationRate);
        v("NormalMoveSpeed", NormalMoveSpeed);
        v("SpeedMeterMultiplier", SpeedMeterMultiplier);
        v("HitBrakeMultiplier", HitBrakeMultiplier);
        v("NitroSpeed", NitroSpeed);
        v("StuckLimit", StuckLimit);
    }
};

}  // namespace zr
