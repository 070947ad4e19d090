#pragma once
// FramePacer: holds the frame rate to a target by sleeping until each frame's deadline (no
// busy wait). A frame that runs late restarts the schedule instead of rushing to catch up.

#include <chrono>

namespace zr {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // Frames per second to aim for; 0 or less: no pacing.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return target_; }
    // The wait after a frame that finished at `now`, moving the deadline on by one frame.
    Clock::duration Delay(Clock::time_point now);
    // Sleeps out the rest of the current frame.
    void Wait();

  private:
    int target_ = 60;
    bool started_ = false;
    Clock::time_point deadline_{};
};

}  // namespace zr
