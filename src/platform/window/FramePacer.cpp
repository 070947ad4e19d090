#include "platform/window/FramePacer.h"

#include <thread>

namespace zr {

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    target_ = framesPerSecond;
    started_ = false;
}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now) {
    if (target_ <= 0) return Clock::duration::zero();
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target_));
    if (!started_) {
        started_ = true;
        deadline_ = now;
    }
    deadline_ += period;
    if (deadline_ > now) return deadline_ - now;
    // Late: a little keeps the schedule (the next frame is shorter); a whole frame resets it.
    if (now - deadline_ >= period) deadline_ = now;
    return Clock::duration::zero();
}

void FramePacer::Wait() {
#ifndef __EMSCRIPTEN__  // the browser paces frames to the display; a sleep would freeze the page
    const auto delay = Delay(Clock::now());
    if (delay > Clock::duration::zero()) std::this_thread::sleep_for(delay);
#endif
}

}  // namespace zr
