// The whole game at level 14, the bot driving, with the horde rescaled to 50, 150, 300 and 600
// zombies (copies of the level's own, each beside its original): the cost of a frame's
// simulation plus its draw lists (built as the windowed renderer would, without GL) as the
// horde grows, and the heap allocations per frame in that steady play.
// Counters: ms_per_frame (mean), p99_ms, allocs_per_frame, zombies (alive at the start).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "CountingNew.h"
#include "content/AutoplayBot.h"
#include "content/GameContent.h"
#include "content/StartLevel.h"
#include "platform/app/App.h"
#include "platform/math/Random.h"
#include "platform/window/RenderSystem.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "world/ZombieController.h"

namespace {

using namespace zr;

std::vector<ZombieController*> LiveZombies(World& world) {
    std::vector<ZombieController*> zombies;
    for (ZombieController* zombie : world.FindAll<ZombieController>())
        if (!zombie->isDead) zombies.push_back(zombie);
    return zombies;
}

// Copies (or removes) zombies until `count` are alive.
void Rescale(World& world, int count) {
    std::vector<ZombieController*> zombies = LiveZombies(world);
    if (zombies.empty()) return;
    const int have = static_cast<int>(zombies.size());
    for (int i = count; i < have; ++i)
        world.DestroyImmediate(zombies[static_cast<std::size_t>(i)]->GetGameObject());
    for (int i = have; i < count; ++i) {
        const GameObject& source = zombies[static_cast<std::size_t>(i % have)]->GetGameObject();
        const Transform& t = source.GetTransform();
        const float side = (i / have) % 2 == 0 ? 1.2f : -1.2f;
        const glm::vec3 at =
            t.Position() + t.Right() * side * static_cast<float>(1 + i / (2 * have));
        world.Instantiate(source.GetName(), at, t.Rotation(), source.GetParent());
    }
}

void Horde(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    test::TestWorld t;
    Random::Seed(7);
    t.world.AddSystem<RenderSystem>(t.world, true);
    RegisterGameContent(t.world, AppOptions{});
    InstallAutoplayBot(t.world, t.input);
    StartAtLevel(t.world, 14);
    for (int frame = 0; frame < 60 * 20 && !SA::IsGame(); ++frame)
        t.Step();
    t.Step(30);  // the level under way
    Rescale(t.world, count);
    t.Step(2);
    state.counters["zombies"] = static_cast<double>(LiveZombies(t.world).size());

    std::vector<double> frames;
    frames.reserve(1 << 16);
    const std::size_t before = bench::allocationCount;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        t.world.Step(1.0f / 60.0f, t.input.Poll());
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const std::size_t allocations = bench::allocationCount - before;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double ms : frames)
        sum += ms;
    state.counters["ms_per_frame"] = sum / static_cast<double>(frames.size());
    state.counters["p99_ms"] = sorted[static_cast<std::size_t>(0.99 * (sorted.size() - 1))];
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames.size());
}

// Six seconds of play each, all of it driving (the bot is stuck on this level after seven).
BENCHMARK(Horde)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Iterations(360)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
