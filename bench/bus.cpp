// Event bus raise cost: BusSystem (copy-on-write handler lists) against boost::signals2 as
// the yardstick, with 1 and 8 handlers. Counters: per_handler (time per handler call) and
// allocs_per_raise (heap allocations during the raises; the bus must show 0).

#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <vector>

#include "CountingNew.h"
#include "platform/core/World.h"
#include "tools/BusSystem.h"

namespace {

// Times raising one event through the bus and through signals. Each benchmark connects its
// receivers, notes the allocation count, raises in the timed loop, and hands the difference to
// Report before anything is torn down. Both bus benchmarks subscribe to the same
// OnSetCarSpeedMeter, which outlives them, so each has to clear it before it returns. SignalsRaise
// owns its signal and needs no such step.
struct SpeedMeter {
    float shown = 0.0f;
    void SetCarSpeedMeter(float current, float max) { shown += current / max; }
};

void Report(benchmark::State& state, int handlers, std::size_t allocations) {
    const double calls = static_cast<double>(state.iterations()) * handlers;
    // An inverted rate is elapsed time divided by calls: 1000 raises to 8 handlers are 8000 calls,
    // so 16 microseconds in total show as 2 ns.
    state.counters["per_handler"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BusRaise(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    // Sized once, before subscribing: the bus is given the address of each element, and growing
    // the vector later would move them.
    std::vector<SpeedMeter> meters(static_cast<std::size_t>(handlers));
    for (SpeedMeter& m : meters)
        zr::BusSystem::OnSetCarSpeedMeter.Subscribe(&m, &SpeedMeter::SetCarSpeedMeter);
    float current = 1.0f;
    // Taken after the subscriptions, so that what they allocate is not charged to the raises.
    const std::size_t before = zr::bench::allocationCount;
    for (auto _ : state) {
        // Makes the compiler treat the value as changed each time, so the handlers' division
        // cannot be folded into a constant.
        benchmark::DoNotOptimize(current);
        zr::BusSystem::CallSetCarSpeedMeter(current, 2.0f);
    }
    const std::size_t allocations = zr::bench::allocationCount - before;
    benchmark::DoNotOptimize(meters.data());
    // The handlers point into the local meters, so they must be gone before this function returns;
    // left behind, they would also be called in the next run.
    zr::BusSystem::OnSetCarSpeedMeter.Clear();
    Report(state, handlers, allocations);
}

// The game's case: components as receivers, so every entry also checks its receiver is alive.
class SpeedMeterComponent : public zr::Component {
  public:
    float shown = 0.0f;
    void SetCarSpeedMeter(float current, float max) { shown += current / max; }
};

void BusRaiseComponents(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    zr::World world;
    for (int i = 0; i < handlers; ++i) {
        auto& meter = world.CreateGameObject("meter").AddComponent<SpeedMeterComponent>();
        zr::BusSystem::OnSetCarSpeedMeter.Subscribe(&meter, &SpeedMeterComponent::SetCarSpeedMeter);
    }
    float current = 1.0f;
    const std::size_t before = zr::bench::allocationCount;
    for (auto _ : state) {
        benchmark::DoNotOptimize(current);
        zr::BusSystem::CallSetCarSpeedMeter(current, 2.0f);
    }
    // Read before Clear and the world's destruction, which are not part of a raise.
    const std::size_t allocations = zr::bench::allocationCount - before;
    zr::BusSystem::OnSetCarSpeedMeter.Clear();
    Report(state, handlers, allocations);
}

template <class Signal>
void SignalsRaise(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    std::vector<SpeedMeter> meters(static_cast<std::size_t>(handlers));
    // Declared after the meters and so destroyed before them: the slots' references never outlive
    // what they refer to.
    Signal signal;
    for (SpeedMeter& m : meters)
        signal.connect([&m](float current, float max) { m.SetCarSpeedMeter(current, max); });
    float current = 1.0f;
    const std::size_t before = zr::bench::allocationCount;
    for (auto _ : state) {
        benchmark::DoNotOptimize(current);
        signal(current, 2.0f);
    }
    const std::size_t allocations = zr::bench::allocationCount - before;
    benchmark::DoNotOptimize(meters.data());
    Report(state, handlers, allocations);
}

using Signals2 = boost::signals2::signal<void(float, float)>;
// The same signal without its mutex, closer to the bus's single-threaded contract.
using Signals2NoLock = boost::signals2::signal_type<
    void(float, float), boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

BENCHMARK(BusRaise)->Arg(1)->Arg(8);
BENCHMARK(BusRaiseComponents)->Arg(1)->Arg(8);
BENCHMARK(SignalsRaise<Signals2>)->Name("Signals2Raise")->Arg(1)->Arg(8);
BENCHMARK(SignalsRaise<Signals2NoLock>)->Name("Signals2NoLockRaise")->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
