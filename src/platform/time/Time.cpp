/*
 * Clips the frame before scaling, so both running totals leave out time beyond maximumDeltaTime.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace zr {

void Time::BeginFrame(float realSeconds) {
    unscaledDeltaTime = std::clamp(realSeconds, 0.0f, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

}  // namespace zr
