// Recording's cost: the time the replay session adds to a frame, and the bytes a minute of
// play takes in the file (counters "file bytes/min" and "tape bytes/min").
//   build/bench/bench_replay

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/replay/ReplaySession.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

constexpr int kMinute = 3600;  // frames at 60 per second

// A minute of play: a finger steering most of the time with taps between, and (on the real
// clock) frame lengths that wobble round 1/60 s like a vsynced window's.
std::pair<float, InputFrame> PlayFrame(int i, bool realClock) {
    InputFrame input;
    const int phase = i % 600;
    const bool steering = phase < 480;
    input.pointer.held = steering;
    input.pointer.pressed = phase == 0 || phase == 540;
    input.pointer.released = phase == 480 || phase == 540;
    input.pointer.position = {360.0f + 200.0f * std::sin(static_cast<float>(i) * 0.05f), 900.0f};
    const float dt =
        realClock ? 1.0f / 60.0f + 0.0004f * std::sin(static_cast<float>(i)) : 1.0f / 60.0f;
    return {dt, input};
}

void Record(benchmark::State& state, bool realClock) {
    std::vector<std::pair<float, InputFrame>> frames;
    for (int i = 0; i < kMinute; ++i)
        frames.push_back(PlayFrame(i, realClock));
    std::size_t fileBytes = 0, tapeBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::TestWorld t;
        auto session = std::make_unique<ReplaySession>(t.world, std::filesystem::path{});
        state.ResumeTiming();
        for (const auto& [dt, input] : frames) {
            float length = dt;
            InputFrame copy = input;
            session->Frame(length, copy, realClock);
            benchmark::DoNotOptimize(copy);
        }
        state.PauseTiming();
        tapeBytes = session->TapeBytes();
        fileBytes = EncodeReplay(session->Snapshot()).size();
        session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMinute);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kMinute),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tape bytes/min"] = static_cast<double>(tapeBytes);
    state.counters["file bytes/min"] = static_cast<double>(fileBytes);
}

void BM_RecordSteppedClock(benchmark::State& state) {
    Record(state, false);
}
void BM_RecordRealClock(benchmark::State& state) {
    Record(state, true);
}
BENCHMARK(BM_RecordSteppedClock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordRealClock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr

BENCHMARK_MAIN();
