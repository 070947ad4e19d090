#pragma once
// BodySettings: body yaw, lean, automatic straightening and drift threshold.

namespace zr {

class BodySettings {
  public:
    bool CanBodyRotate = true;               // kept for the designers; nothing reads it
    bool CanBodyRotateReset = true;          // straighten the body after a pause in steering
    float RotateBodySpeed = 0.0f;            // degrees of yaw per unit of lateral input per second
    float RotateBodyClamp = 0.0f;            // largest yaw to either side, degrees
    float ResetRotateLimitWithTouch = 0.5f;  // seconds without input, pointer held
    float ResetRotateLimitWithNoTouch = 0.5f;  // seconds without input, pointer up
    float ResetBodyDuration = 0.5f;            // seconds of the straightening tween
    float BodyMinValueForDrift = 0.0f;         // yaw magnitude beyond which the car drifts, degrees

    template <class V>
    void Reflect(V& v) {
        v("CanBodyRotate", CanBodyRotate);
        v("CanBodyRotateReset", CanBodyRotateReset);
        v("RotateBodySpeed", RotateBodySpeed);
        v("RotateBodyClamp", RotateBodyClamp);
        v("ResetRotateLimitWithTouch", ResetRotateLimitWithTouch);
        v("ResetRotateLimitWithNoTouch", ResetRotateLimitWithNoTouch);
        v("ResetBodyDuration", ResetBodyDuration);
        v("BodyMinValueForDrift", BodyMinValueForDrift);
    }
};

}  // namespace zr
