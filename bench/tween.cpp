// One frame of 1,000 running tweens. Target: a running tween costs at most 50 ns per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kLong = 1e6f;  // seconds: nothing finishes while measuring

void Report(benchmark::State& state) {
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Local moves, the common case (HUD pops, car resets).
void BM_TweenLocalMoves(benchmark::State& state) {
    zr::test::TestWorld t;
    zr::Tweens& tweens = zr::Tweens::Of(t.world);
    for (int i = 0; i < kTweens; ++i) {
        zr::GameObject& object = t.world.CreateGameObject("mover");
        tweens.LocalMove(object.GetTransform(), {1, 2, 3}, kLong);
    }
    for (auto _ : state)
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    Report(state);
}
BENCHMARK(BM_TweenLocalMoves);

// A mix: world moves of children, local rotations, and float tweens with an update callback.
void BM_TweenMixed(benchmark::State& state) {
    zr::test::TestWorld t;
    zr::Tweens& tweens = zr::Tweens::Of(t.world);
    zr::GameObject& parent = t.world.CreateGameObject("parent");
    std::vector<float> values(kTweens, 0.0f);
    int updates = 0;
    for (int i = 0; i < kTweens; ++i) {
        zr::GameObject& object = t.world.CreateGameObject("mover", &parent);
        switch (i % 3) {
            case 0:
                tweens.Move(object.GetTransform(), {1, 2, 3}, kLong);
                break;
            case 1:
                tweens.LocalRotate(object.GetTransform(), {0, 170, 0}, kLong);
                break;
            default:
                tweens
                    .To(
                        object, [&values, i] { return values[i]; },
                        [&values, i](float v) { values[i] = v; }, 100.0f, kLong)
                    .OnUpdate([&updates] { ++updates; });
        }
    }
    for (auto _ : state)
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(updates);
    Report(state);
}
BENCHMARK(BM_TweenMixed);

}  // namespace

BENCHMARK_MAIN();
