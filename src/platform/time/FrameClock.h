#pragma once
// Frame clocks: where a frame's length comes from. The real clock measures wall time; the
// stepped clock gives the same length every frame so that tests and autoplay repeat exactly.

#include <chrono>

namespace zr {

class FrameClock {
  public:
    virtual ~FrameClock() = default;
    // Seconds since the previous call (the first call gives the nominal frame length).
    virtual float NextFrameSeconds() = 0;
    // True when every frame has the set length (not measured).
    virtual bool Steps() const { return false; }
};

class SteppedClock final : public FrameClock {
  public:
    explicit SteppedClock(float secondsPerFrame = 1.0f / 60.0f) : step_(secondsPerFrame) {}
    float NextFrameSeconds() override { return step_; }
    bool Steps() const override { return true; }
    void SetStep(float secondsPerFrame) { step_ = secondsPerFrame; }

  private:
    float step_;
};

class RealClock final : public FrameClock {
  public:
    float NextFrameSeconds() override;

  private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace zr
