/*
 * Measures the steady clock between calls; the first call has nothing to measure from, so it
 * returns 1/60.
 */
#include "platform/time/FrameClock.h"

namespace zr {

float RealClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0f / 60.0f;
    }
    const std::chrono::duration<float> elapsed = now - last_;
    last_ = now;
    return elapsed.count();
}

}  // namespace zr
