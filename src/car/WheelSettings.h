#pragma once
// WheelSettings: wheel steer and spin.

namespace zr {

class WheelSettings {
  public:
    bool CanWheelSideRotate = false;   // front wheels and steering wheel follow the body yaw
    float ForwardRotateSpeed = 0.0f;   // spin, degrees per second
    float ResetWheelDuration = 0.25f;  // seconds to straighten the front wheels

    template <class V>
    void Reflect(V& v) {
        v("CanWheelSideRotate", CanWheelSideRotate);
        v("ForwardRotateSpeed", ForwardRotateSpeed);
        v("ResetWheelDuration", ResetWheelDuration);
    }
};

}  // namespace zr
