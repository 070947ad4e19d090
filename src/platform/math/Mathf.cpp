/*
 * Blends, steps and wraps single floats without keeping state; SmoothDamp's velocity lives with
 * the caller. The angle functions all rest on DeltaAngle, which in turn rests on Repeat.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace zr {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can make r equal to length, for instance with a tiny negative t, so it is held to
    // the largest float below length.
    return std::clamp(r, 0.0f, std::nextafter(length, 0.0f));
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Arriving returns target as given; otherwise the result is not wrapped: 350 toward 20 by 15
    // gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays below 1 for positive x, so long steps remain stable.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    // Shortening the distance the spring sees limits its speed. The real target stays in goal for
    // the overshoot test.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace zr
