#pragma once
// Time: the frame's clock values, given to components by the world (components never read the
// system clock). During fixed steps deltaTime is the fixed step.

#include <cstdint>

namespace zr {

struct Time {
    float deltaTime = 0.0f;          // scaled seconds of this frame (fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clipped (debugger pauses, stalls)
    double time = 0.0;                     // scaled seconds since start
    double unscaledTime = 0.0;             // real seconds since start
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    // Advances the clock by one frame of `realSeconds`.
    void BeginFrame(float realSeconds);
};

}  // namespace zr
