// Save costs on the main thread: one full save (encode, write, rename; the fsync runs in the
// background), the same with the fsync waited for, and encoding or decoding alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "shell/SaveCodec.h"
#include "shell/SaveFile.h"
#include "support/TestWorld.h"

namespace {

// Times each iteration, so the tail (p99, max) shows next to the mean.
template <class Body>
void Timed(benchmark::State& state, Body body) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void BM_SaveWrite(benchmark::State& state) {
    zr::test::TempFolder folder;
    zr::SaveFile file(folder.Path() / "save.data");
    zr::SaveData record;
    Timed(state, [&] {
        ++record.moneys;
        benchmark::DoNotOptimize(file.Write(record));
    });
    file.Drain();
}
BENCHMARK(BM_SaveWrite);

void BM_SaveWriteAndFlush(benchmark::State& state) {
    zr::test::TempFolder folder;
    zr::SaveFile file(folder.Path() / "save.data");
    zr::SaveData record;
    Timed(state, [&] {
        ++record.moneys;
        benchmark::DoNotOptimize(file.Write(record));
        file.Drain();
    });
}
BENCHMARK(BM_SaveWriteAndFlush);

void BM_SaveEncode(benchmark::State& state) {
    zr::SaveData record;
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        ++record.moneys;
        zr::SaveCodec::Encode(record, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state) {
    const auto bytes = zr::SaveCodec::Encode(zr::SaveData{});
    for (auto _ : state)
        benchmark::DoNotOptimize(zr::SaveCodec::Decode(bytes));
}
BENCHMARK(BM_SaveDecode);

}  // namespace

BENCHMARK_MAIN();
