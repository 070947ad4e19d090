// The synthesizer: lengths, envelopes, pitch, loops, echo tails, and the patch check.

#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zr::test {
namespace {

SynthLayer Tone() {
    SynthLayer l;
    l.wave = "sine";
    l.frequency = 1000.0f;
    l.attack = 0.01f;
    l.decay = 0.05f;
    l.sustain = 0.5f;
    l.hold = 0.1f;
    l.release = 0.1f;
    return l;
}

// Peak and RMS of the samples between two times, seconds.
struct Level {
    float peak = 0.0f, rms = 0.0f;
};
// The end is limited to the length of the clip, so a window may reach past it. An empty window,
// such as 0 to 0 for a layer that starts at once, gives zero for both values and avoids dividing
// by zero.
Level Measure(const AudioClip& clip, double from, double to) {
    const auto a = static_cast<std::size_t>(from * kAudioRate);
    const auto b = std::min(clip.Frames(), static_cast<std::size_t>(to * kAudioRate));
    Level level;
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        level.peak = std::max(level.peak, std::abs(clip.samples[i]));
        sum += clip.samples[i] * clip.samples[i];
    }
    level.rms = b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
    return level;
}

// Counts sign changes between neighbouring samples; a sine makes two in each cycle. The loop
// starts one sample late so that i - 1 stays inside the window. The end is not limited here, so it
// must lie within the clip.
int Crossings(const AudioClip& clip, double from, double to) {
    int count = 0;
    for (auto i = static_cast<std::size_t>(from * kAudioRate) + 1;
         i < static_cast<std::size_t>(to * kAudioRate); ++i)
        count += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f) ? 1 : 0;
    return count;
}

TEST(Synth, LayerRendersItsLengthAndFollowsItsEnvelope) {
    struct Case {
        const char* name;
        float start;
        float pitch;
    };
    for (const Case c : {Case{"at once", 0.0f, 1.0f}, Case{"a tenth of a second late", 0.1f, 1.0f},
                         Case{"an octave up", 0.0f, 2.0f}}) {
        SCOPED_TRACE(c.name);
        SynthPatch patch;
        patch.layers.push_back(Tone());
        patch.layers[0].start = c.start;
        const ClipRef clip = RenderSynth(patch, 1, c.pitch);
        const double s = c.start;
        // 0.26 s is 12480 frames, plus 4800 for the late start. Pitch is not part of the length:
        // an octave up must not shorten the sound.
        EXPECT_EQ(clip->Frames(), static_cast<std::size_t>(std::lround((s + 0.26) * kAudioRate)));
        EXPECT_EQ(Measure(*clip, 0.0, s).peak, 0.0f);
        EXPECT_LT(Measure(*clip, s, s + 0.002).peak, 0.25f);                  // rising
        EXPECT_NEAR(Measure(*clip, s + 0.008, s + 0.012).peak, 1.0f, 0.05f);  // full at attack end
        // The window opens after the decay ends at 0.06 s and closes when the release begins, so
        // only the held level is measured.
        const Level held = Measure(*clip, s + 0.07, s + 0.16);
        EXPECT_NEAR(held.rms, 0.5f / std::sqrt(2.0f), 0.01f);        // the sustain level
        EXPECT_LT(Measure(*clip, s + 0.255, s + 0.26).peak, 0.03f);  // released
        // 0.09 s at 1000 Hz is 90 cycles or 180 crossings, and 360 an octave up. The tolerance of
        // 2 covers the window's edges.
        EXPECT_NEAR(Crossings(*clip, s + 0.07, s + 0.16), 2 * 1000 * 0.09 * c.pitch, 2);
    }
}

TEST(Synth, SameSeedSameSamplesOtherSeedOtherNoise) {
    SynthPatch patch;
    SynthLayer noise = Tone();
    noise.wave = "noise";
    noise.filter = "lowpass";
    noise.cutoff = 3000.0f;
    noise.cutoffEnd = 200.0f;
    patch.layers.push_back(noise);
    // The comparison is exact, so noise may depend on nothing but the patch and the seed.
    EXPECT_EQ(RenderSynth(patch, 7)->samples, RenderSynth(patch, 7)->samples);
    EXPECT_NE(RenderSynth(patch, 7)->samples, RenderSynth(patch, 8)->samples);
}

TEST(Synth, LoopsAreTheirDurationAndEchoesAddTheirTail) {
    SynthPatch loop;
    SynthLayer hum = Tone();
    hum.wave = "saw";
    // Half a second at 97 Hz is 48.5 cycles, so an untreated end would be half a cycle away from
    // the start and click at the seam.
    hum.frequency = 97.0f;  // no whole number of cycles in the loop
    hum.attack = 0.0f;
    hum.decay = 0.0f;
    hum.sustain = 1.0f;
    // The hold outlasts the 0.5 s loop, so the release never falls inside it.
    hum.hold = 2.0f;
    loop.layers.push_back(hum);
    loop.loop = true;
    loop.duration = 0.5f;
    const ClipRef looped = RenderSynth(loop);
    EXPECT_TRUE(looped->loop);
    EXPECT_EQ(looped->Frames(), 24000u);
    // The guard sample after the end is the first: playing on wraps without a jump.
    EXPECT_EQ(looped->samples.back(), looped->samples.front());
    // The samples hold one more value than Frames() counts, so this index is the last sample
    // played, not the guard.
    EXPECT_LT(std::abs(looped->samples[looped->Frames() - 1] - looped->samples[0]), 0.05f);

    SynthPatch echo;
    echo.layers.push_back(Tone());
    echo.echoDelay = 0.1f;
    echo.echoFeedback = 0.5f;
    echo.echoMix = 0.5f;
    // Nine repeats at half strength leave about -54 dB and ten about -60.2 dB, so the tail is ten
    // delays of 0.1 s and the whole lasts 1.26 s.
    EXPECT_NEAR(SynthLength(echo), 0.26 + 0.1 * 10, 1e-6);         // 0.5^10 < -60 dB
    // The dry tone is over at 0.26 s, while its first repeat runs from 0.1 to 0.36 s, so this
    // window holds echoes alone.
    EXPECT_GT(Measure(*RenderSynth(echo), 0.3, 0.36).peak, 0.1f);  // the first repeat
}

TEST(Synth, CheckNamesTheFieldOfEveryProblemAndBadValuesStillRenderSafely) {
    struct Case {
        const char* field;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*spoil)(SynthPatch&);
    };
    const Case cases[] = {
        {"x.layers[0].wave", [](SynthPatch& p) { p.layers[0].wave = "kazoo"; }},
        {"x.layers[0].filter", [](SynthPatch& p) { p.layers[0].filter = "comb"; }},
        {"x.layers[0].frequency", [](SynthPatch& p) { p.layers[0].frequency = -5.0f; }},
        {"x.layers[0].release", [](SynthPatch& p) { p.layers[0].release = NAN; }},
        {"x.layers[0].sustain", [](SynthPatch& p) { p.layers[0].sustain = 3.0f; }},
        {"x.echoFeedback", [](SynthPatch& p) { p.echoFeedback = 1.5f; }},
        {"x.duration", [](SynthPatch& p) { p.loop = true; }},
        {"x.layers", [](SynthPatch& p) { p.layers.clear(); }},
    };
    SynthPatch good;
    good.layers.push_back(Tone());
    EXPECT_TRUE(good.Check("x").empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SynthPatch patch = good;
        c.spoil(patch);
        const auto problems = patch.Check("x");
        // One spoiled value must give one problem and no follow-up complaints about other fields.
        ASSERT_EQ(problems.size(), 1u);
        // The colon ends the field name, so "x.layers" cannot be satisfied by a message about
        // "x.layers[0].wave".
        EXPECT_EQ(problems[0].rfind(std::string(c.field) + ":", 0), 0u) << problems[0];
        // Rendering goes ahead despite the failed check: the result must be finite and no longer
        // than the limit.
        const ClipRef clip = RenderSynth(patch);
        for (float s : clip->samples)
            ASSERT_TRUE(std::isfinite(s));
        EXPECT_LE(clip->Seconds(), kMaxSynthSeconds);
    }
}

}  // namespace
}  // namespace zr::test
