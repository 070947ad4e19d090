#pragma once
// FrameProfile: per-frame timing of the frame's phases and a few counters, for --profile.
// The app calls BeginFrame before polling input and EndFrame after presenting; in between,
// Mark(phase) gives the time since the previous mark to `phase`. Counters are read once per
// frame at EndFrame. Summary() is the table printed at exit (mean, p50, p99 and max per
// phase, plus simulation + draw lists: every phase but input, GL submission and present);
// WriteCsv writes one row per frame.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FramePhase.h"

namespace zr {

class FrameProfile {
  public:
    using Clock = std::chrono::steady_clock;

    void BeginFrame();
    void Mark(FramePhase phase);
    void EndFrame();
    // A counter sampled at the end of every frame.
    void AddCounter(std::string name, std::function<double()> read);

    int FrameCount() const { return static_cast<int>(rows_.size()); }
    // Milliseconds of `phase` in frame `frame`.
    float PhaseMs(int frame, FramePhase phase) const;
    // Simulation + draw lists of a frame, in milliseconds.
    float SimulationMs(int frame) const;

    std::string Summary() const;
    // False (and a log line) when the file cannot be written.
    bool WriteCsv(const std::string& path) const;

  private:
    static constexpr int kPhases = static_cast<int>(FramePhase::Count);
    struct Row {
        float ms[kPhases] = {};
    };
    struct Counter {
        std::string name;
        std::function<double()> read;
        std::vector<double> values;
    };
    std::vector<Row> rows_;
    std::vector<Counter> counters_;
    Row current_;
    Clock::time_point last_;
    bool inFrame_ = false;
};

}  // namespace zr
