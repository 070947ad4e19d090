// Mixing one 60 fps frame (800 stereo frames at 48 kHz) with 32 playing voices: pitched,
// panned, looping, a few fading, all through the limiter. Target: at most 50 us per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {

void BM_MixFrame32Voices(benchmark::State& state) {
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
    const zr::ClipRef clip = zr::MakeClip(tone, true);
    zr::Mixer mixer(32);
    std::vector<zr::VoiceHandle> voices;
    for (int i = 0; i < 32; ++i) {
        voices.push_back(mixer.Play({.clip = clip,
                                     .group = static_cast<zr::AudioGroup>(i % 3),
                                     .gain = 0.1f + 0.02f * static_cast<float>(i),
                                     .pan = -1.0f + static_cast<float>(i) / 16.0f,
                                     .pitch = 0.5f + 0.05f * static_cast<float>(i),
                                     .loop = true}));
    }
    std::vector<float> out(800 * 2);
    int frame = 0;
    for (auto _ : state) {
        // A quarter of the voices change gain each frame, as the engine and music do.
        for (int i = frame % 4; i < 32; i += 4)
            mixer.SetGain(voices[static_cast<std::size_t>(i)], 0.05f + 0.01f * (frame % 7), 0.05f);
        mixer.Mix(out.data(), 800);
        benchmark::DoNotOptimize(out.data());
        ++frame;
    }
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixFrame32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
