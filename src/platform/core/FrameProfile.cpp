/*
 * Records how long each phase of a frame took, plus sampled counters, and reports them as a table
 * or CSV. BeginFrame clears the current row and starts the clock, each Mark charges the time since
 * the last clock reading to a phase, and EndFrame stores the row. Marks outside an open frame are
 * ignored. Rows and counter values grow together, one per frame, and the CSV writer relies on that
 * when it indexes both by frame number.
 */
#include "platform/core/FrameProfile.h"

#include <spdlog/fmt/fmt.h>
#include <algorithm>
#include <fstream>

#include "platform/log/Log.h"

namespace zr {

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "input";
        case FramePhase::FixedSteps:
            return "fixed steps + physics";
        case FramePhase::Update:
            return "update";
        case FramePhase::Routines:
            return "routines";
        case FramePhase::Tweens:
            return "tweens";
        case FramePhase::Ui:
            return "ui layout + events";
        case FramePhase::LateUpdate:
            return "late update";
        case FramePhase::DrawLists:
            return "draw lists";
        case FramePhase::GlSubmit:
            return "gl submission";
        case FramePhase::EndOfFrame:
            return "end of frame";
        case FramePhase::Present:
            return "present";
        case FramePhase::Pacing:
            return "pacing wait";
        case FramePhase::Count:
            break;
    }
    return "?";
}

namespace {

// Pacing is excluded along with input, GL submission and present, as it is only sleep. EndOfFrame
// does count as simulation.
bool InSimulation(FramePhase phase) {
    return phase != FramePhase::Input && phase != FramePhase::GlSubmit &&
           phase != FramePhase::Present && phase != FramePhase::Pacing;
}

struct Stats {
    double mean = 0, p50 = 0, p99 = 0, max = 0;
};

// Works on a copy, because sorting in place would break the frame order that callers still need.
Stats StatsOf(std::vector<double> values) {
    Stats s;
    // With no values the result is all zeros; going on would divide by zero and wrap size() - 1
    // around.
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values)
        sum += v;
    const auto at = [&](double q) {
        // The index is rounded down, with no interpolation. For 10 values, p99 gives 0.99 * 9 =
        // 8.91, so index 8, the second largest; p50 gives index 4, the lower of the two middle
        // values.
        const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
        return values[index];
    };
    s.mean = sum / static_cast<double>(values.size());
    s.p50 = at(0.5);
    s.p99 = at(0.99);
    s.max = values.back();
    return s;
}

}  // namespace

void FrameProfile::BeginFrame() {
    current_ = Row{};
    last_ = Clock::now();
    inFrame_ = true;
}

void FrameProfile::Mark(FramePhase phase) {
    if (!inFrame_) return;
    const Clock::time_point now = Clock::now();
    // Adds instead of assigning, so a phase marked several times in one frame gets the total.
    current_.ms[static_cast<int>(phase)] +=
        std::chrono::duration<float, std::milli>(now - last_).count();
    last_ = now;
}

void FrameProfile::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    rows_.push_back(current_);
    // A counter without a read function still stores a zero, which keeps its column as long as
    // rows_.
    for (Counter& counter : counters_)
        counter.values.push_back(counter.read ? counter.read() : 0.0);
}

void FrameProfile::AddCounter(std::string name, std::function<double()> read) {
    Counter counter{std::move(name), std::move(read), {}};
    // Frames already seen read as zero, so every column has a value per row.
    counter.values.assign(rows_.size(), 0.0);
    counters_.push_back(std::move(counter));
}

float FrameProfile::PhaseMs(int frame, FramePhase phase) const {
    return rows_[static_cast<std::size_t>(frame)].ms[static_cast<int>(phase)];
}

float FrameProfile::SimulationMs(int frame) const {
    float sum = 0.0f;
    for (int p = 0; p < kPhases; ++p) {
        if (InSimulation(static_cast<FramePhase>(p)))
            sum += PhaseMs(frame, static_cast<FramePhase>(p));
    }
    return sum;
}

std::string FrameProfile::Summary() const {
    std::string out = fmt::format("frame profile over {} frames (ms per frame)\n", rows_.size());
    out += fmt::format("{:<26}{:>9}{:>9}{:>9}{:>9}\n", "phase", "mean", "p50", "p99", "max");
    const auto line = [&](const std::string& name, const Stats& s) {
        out += fmt::format("{:<26}{:>9.3f}{:>9.3f}{:>9.3f}{:>9.3f}\n", name, s.mean, s.p50, s.p99,
                           s.max);
    };
    // One slot per frame, refilled for each line of the table below.
    std::vector<double> values(rows_.size());
    for (int p = 0; p < kPhases; ++p) {
        for (std::size_t f = 0; f < rows_.size(); ++f)
            values[f] = rows_[f].ms[p];
        line(FramePhaseName(static_cast<FramePhase>(p)), StatsOf(values));
    }
    for (std::size_t f = 0; f < rows_.size(); ++f)
        values[f] = SimulationMs(static_cast<int>(f));
    line("simulation + draw lists", StatsOf(values));
    // Only marked time is summed. Whatever passes between the last Mark and EndFrame belongs to no
    // phase and does not show up here.
    for (std::size_t f = 0; f < rows_.size(); ++f) {
        double sum = 0;
        for (float ms : rows_[f].ms)
            sum += ms;
        // The sums stay in the buffer after their line is printed, because the busy figures start
        // from them.
        values[f] = sum;
    }
    line("whole frame", StatsOf(values));
    // What the frame costs without the sleep that holds the frame rate: the rate it could run.
    for (std::size_t f = 0; f < rows_.size(); ++f)
        values[f] -= rows_[f].ms[static_cast<int>(FramePhase::Pacing)];
    // A frame of 16 ms with 10 ms of pacing counts as 6 ms here.
    const Stats busy = StatsOf(values);
    line("whole frame, busy", busy);
    // 1000 ms divided by the mean busy time: 4 ms gives 250 fps. The line is left out when there
    // are no frames or no time was measured, since the division would have no meaning.
    if (busy.mean > 0.0)
        out += fmt::format("{:<26}{:>9.1f}\n", "fps without pacing", 1000.0 / busy.mean);
    out += fmt::format("{:<26}{:>9}{:>9}{:>9}{:>9}\n", "counter", "mean", "p50", "p99", "max");
    for (const Counter& counter : counters_) {
        const Stats s = StatsOf(counter.values);
        // Percentiles and the maximum are rounded to whole numbers, while the mean keeps one
        // decimal.
        out += fmt::format("{:<26}{:>9.1f}{:>9.0f}{:>9.0f}{:>9.0f}\n", counter.name, s.mean, s.p50,
                           s.p99, s.max);
    }
    return out;
}

bool FrameProfile::WriteCsv(const std::string& path) const {
    // An existing file at this path is emptied first.
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        LogError("profile: cannot write {}", path);
        return false;
    }
    // The header has to list columns in the order the row loop writes them: frame, phases,
    // simulation, counters. A column added to one needs adding to the other.
    file << "frame";
    for (int p = 0; p < kPhases; ++p)
        file << ',' << FramePhaseName(static_cast<FramePhase>(p));
    file << ",simulation + draw lists";
    for (const Counter& counter : counters_)
        file << ',' << counter.name;
    file << '\n';
    for (std::size_t f = 0; f < rows_.size(); ++f) {
        file << f;
        for (float ms : rows_[f].ms)
            file << ',' << fmt::format("{:.4f}", ms);
        file << ',' << fmt::format("{:.4f}", SimulationMs(static_cast<int>(f)));
        for (const Counter& counter : counters_)
            file << ',' << counter.values[f];
        file << '\n';
    }
    // Pushes buffered text out now, so that a failure such as a full disk shows in the test below.
    // Left to the destructor, it would go unnoticed and the method would return true.
    file.flush();
    if (!file) {
        LogError("profile: writing {} failed", path);
        return false;
    }
    return true;
}

}  // namespace zr
