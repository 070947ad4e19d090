#pragma once
// SwerveSettings: sideways steering tuning. CanSwerve is a run-time switch and never stored.

namespace zr {

class SwerveSettings {
  public:
    bool SwerveActive = false;    // designer switch for steering, body yaw and wheel spin
    float SwerveSpeed = 0.0f;     // lateral units per pixel of horizontal pointer motion
    float SwerveAmount = 0.0f;    // half-width of the lateral range, world units
    bool IsSmoothActive = false;  // smooth the lateral motion with a damped spring
    float SmoothTime = 0.0f;      // seconds
    bool CanSwerve = false;       // run time: whether the player may steer now

    template <class V>
    void Reflect(V& v) {
        v("SwerveActive", SwerveActive);
        v("SwerveSpeed", SwerveSpeed);
        v("SwerveAmount", SwerveAmount);
        v("IsSmoothActive", IsSmoothActive);
        v("SmoothTime", SmoothTime);
    }
};

}  // namespace zr
