// The whole game at level 14, the bot driving, with the horde rescaled to 50, 150, 300 and 600
// zombies (copies of the level's own, each beside its original; 0: the road alone, what
// driving itself costs): the cost of a frame's
// simulation plus its draw lists (built as the windowed renderer would, without GL) as the
// horde grows, and the heap allocations per frame in steady play (ZR_ALLOC_STACKS=N in the
// environment lists the N most frequent call stacks of those).
// Counters: ms_per_frame (mean), p99_ms, allocs_per_frame and steady_allocs (operator new, over
// steady_frames), bullet_allocs (blocks Bullet's own heap took from the system in those frames:
// its free lists and the room made after a load serve the rest), kills, zombies (alive at the
// start).

#include <benchmark/benchmark.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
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

std::size_t worstSteadyAllocations = 0;        // the most any run made in its steady frames
std::size_t worstSteadyBulletAllocations = 0;  // the same for Bullet's heap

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

// Steady play: a play session under way for at least a second, in a game that has played
// before (a first play of the level, as a session has played the levels before it: the pools
// and kept buffers reach this horde's working size then). Level loads, the first second of each
// level and the frames between levels are left out of the allocation count.
constexpr int kSteadyAfterFrames = 60;
constexpr int kWarmUpFrames = 60 * 25;  // the first play: kills, corpses, coins, texts

// Waits for play, then rescales the horde and lets the copies settle.
void EnterPlay(test::TestWorld& t, int count) {
    for (int frame = 0; frame < 60 * 20 && !SA::IsGame(); ++frame)
        t.Step();
    t.Step(30);  // the level under way
    Rescale(t.world, count);
    t.Step(kSteadyAfterFrames);
}

void Horde(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    test::TestWorld t;
    // The harness's log capture keeps a copy of every line (the game's own sinks format in
    // place): it records nothing here, so that its copies are not counted as the game's.
    spdlog::default_logger()->sinks().back()->set_level(spdlog::level::off);
    Random::Seed(7);
    t.world.AddSystem<RenderSystem>(t.world, true);
    RegisterGameContent(t.world, AppOptions{});
    InstallAutoplayBot(t.world, t.input);
    StartAtLevel(t.world, 14);
    EnterPlay(t, count);
    t.Step(kWarmUpFrames);
    // The same level again, however the first play ended.
    if (SA::SaveData) SA::SaveData->level = 13;
    SA::SetIsGame(false);
    SA::LoadScene(1);
    t.Step();
    EnterPlay(t, count);
    state.counters["zombies"] = static_cast<double>(LiveZombies(t.world).size());
    int kills = 0;  // the level's count restarts with each attempt
    int killsSeen = SA::GetDeathZombie();

    std::vector<double> frames;
    frames.reserve(1 << 16);
    std::size_t steadyAllocations = 0;
    std::size_t steadyBulletAllocations = 0;  // Bullet's own, apart
    std::size_t steadyFrames = 0;
    int playFrames = kSteadyAfterFrames;  // frames since the play session started
    for (auto _ : state) {
        const bool steady = SA::IsGame() && playFrames >= kSteadyAfterFrames;
        bench::recordStacks = steady;
        const std::size_t before = bench::allocationCount;
        const std::size_t bulletBefore = bench::bulletAllocationCount;
        const auto start = std::chrono::steady_clock::now();
        t.world.Step(1.0f / 60.0f, t.input.Poll());
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        bench::recordStacks = false;
        playFrames = SA::IsGame() ? playFrames + 1 : 0;
        kills += std::max(0, SA::GetDeathZombie() - killsSeen);
        killsSeen = SA::GetDeathZombie();
        if (steady && SA::IsGame()) {
            steadyAllocations += bench::allocationCount - before;
            steadyBulletAllocations += bench::bulletAllocationCount - bulletBefore;
            ++steadyFrames;
        }
    }
    bench::PrintAllocationStacks(stderr, static_cast<double>(steadyFrames));
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double ms : frames)
        sum += ms;
    state.counters["ms_per_frame"] = sum / static_cast<double>(frames.size());
    state.counters["p99_ms"] = sorted[static_cast<std::size_t>(0.99 * (sorted.size() - 1))];
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_allocs"] = static_cast<double>(steadyAllocations);
    state.counters["bullet_allocs"] = static_cast<double>(steadyBulletAllocations);
    state.counters["allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                     : 0.0;
    state.counters["kills"] = static_cast<double>(kills);
    worstSteadyAllocations = std::max(worstSteadyAllocations, steadyAllocations);
    worstSteadyBulletAllocations = std::max(worstSteadyBulletAllocations, steadyBulletAllocations);
}

// Twenty seconds of play each: the bot rams and shoots its way through the horde (and retries
// when it stalls; the reloads are not steady play).
BENCHMARK(Horde)->Arg(0)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Iterations(1200)->Unit(
    benchmark::kMillisecond);

}  // namespace

// --require-no-allocations: exit 1 when any run allocated (operator new, or Bullet's heap from
// the system) in steady play; the
// CTest HordeBench.NoAllocationsInSteadyPlay runs it.
int main(int argc, char** argv) {
    bool require = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--require-no-allocations")
            require = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    zr::bench::CountBullet();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (require && (worstSteadyAllocations > 0 || worstSteadyBulletAllocations > 0)) {
        std::fprintf(stderr,
                     "%zu heap allocations and %zu of Bullet's in steady play (want none); "
                     "ZR_ALLOC_STACKS=20 lists where they come from\n",
                     worstSteadyAllocations, worstSteadyBulletAllocations);
        return 1;
    }
    return 0;
}
