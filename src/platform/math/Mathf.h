#pragma once
// Scalar helpers with the usual game-maths meaning. Angles in degrees. Lerp and LerpAngle clamp
// t to [0, 1] (Color's Lerp in Color.h does not).

#include <limits>

namespace zr {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// value limited to [0, 1].
float Clamp01(float value);
// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float value);
// current moved toward target by at most maxDelta (never past it).
float MoveTowards(float current, float target, float maxDelta);
// t wrapped into [0, length).
float Repeat(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// MoveTowards for angles: takes the shortest way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Lerp for angles: takes the shortest way round; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
// Critically damped spring step toward target. `velocity` carries the state from call to call;
// smoothTime (seconds, at least 0.0001) is about the time to reach the target; the speed is
// limited to maxSpeed (kInfinity for none). Never overshoots: landing past the target stops on
// it with zero velocity. A step of deltaTime <= 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace zr
