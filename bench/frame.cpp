// Cost of one World::Step over 10,000 running components whose Update does nothing: the
// engine's per-frame overhead per component. Counters: per_component, allocs_per_step.

#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include "platform/core/World.h"

namespace {

class Idle : public zr::Component {
  public:
    void Update() override {}
};

void WorldStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zr::World world;
    for (int i = 0; i < count; ++i)
        world.CreateGameObject("idle").AddComponent<Idle>();
    world.Step(1.0f / 60.0f);  // runs every Start once, outside the measurement
    const std::size_t before = zr::bench::allocationCount;
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    const std::size_t allocations = zr::bench::allocationCount - before;
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(WorldStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
