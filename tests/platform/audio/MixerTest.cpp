// The mixer: voice limit and stealing, the pan law, fades, pause, looping, the limiter.

#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zr::test {
namespace {

// A constant signal: every sample `level`.
ClipRef Dc(float level, int frames, bool loop = false) {
    // With a constant signal each output sample is the level times the gains in force, so any
    // change of gain can be read directly from the output.
    return MakeClip(std::vector<float>(static_cast<std::size_t>(frames), level), loop);
}

// The output interleaves left and right, so frame f is at 2 * f and 2 * f + 1. Each call also
// moves the voices on, which makes the frame counts passed here the clock of these tests.
std::vector<float> Mixed(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

// A NaN sample does not raise the peak, because the comparison inside std::max is false for it.
// Broken output therefore needs its own finite check.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(Mixer, FullVoicesStealTheQuietestOfNoHigherPriorityOrRefuse) {
    struct Case {
        const char* name;
        int newPriority;
        int stolen;  // index of the voice taken, -1: refused
    };
    // Four busy voices: gains and priorities.
    const float gains[] = {0.9f, 0.2f, 0.5f, 0.1f};
    // Voice 3 is the quietest at 0.1 but has priority 3. A newcomer of priority 1 must pass over
    // it and take voice 1 at 0.2, one of priority 3 may take voice 3, and one of priority 0 finds
    // nothing to take.
    const int priorities[] = {1, 1, 1, 3};
    for (const Case c : {Case{"same priority takes the quietest of its rank", 1, 1},
                         Case{"higher priority takes the quietest of all", 3, 3},
                         Case{"lower priority than every voice is refused", 0, -1}}) {
        SCOPED_TRACE(c.name);
        Mixer mixer(4);
        std::vector<VoiceHandle> busy;
        for (int i = 0; i < 4; ++i)
            busy.push_back(
                mixer.Play({.clip = Dc(0.1f, 48000), .gain = gains[i], .priority = priorities[i]}));
        const VoiceHandle added =
            mixer.Play({.clip = Dc(0.1f, 48000), .gain = 0.3f, .priority = c.newPriority});
        // A refused sound gets an empty handle, which converts to false.
        EXPECT_EQ(static_cast<bool>(added), c.stolen >= 0);
        EXPECT_EQ(mixer.ActiveVoices(), 4);
        // Stealing must make only the stolen voice's handle stale; the others keep playing under
        // the handles they had.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(mixer.IsPlaying(busy[i]), i != c.stolen) << "voice " << i;
    }
}

TEST(Mixer, ConstantPowerPanLaw) {
    struct Case {
        float pan, left, right;
    };
    const float half = std::sqrt(0.5f);
    // Pan -1 to 1 maps to an angle of 0 to 90 degrees, with cosine for left and sine for right, so
    // the squares add up to 1. Pan 0.5 gives 0.375 pi, or 67.5 degrees: left about 0.383, right
    // about 0.924. Out of range, 7 counts as 1, and NaN counts as the centre.
    for (const Case c : {Case{-1, 1, 0}, Case{0, half, half}, Case{1, 0, 1},
                         Case{0.5f, std::cos(0.375f * 3.14159265f), std::sin(0.375f * 3.14159265f)},
                         Case{7, 0, 1}, Case{NAN, half, half}}) {
        SCOPED_TRACE(c.pan);
        float left = 0, right = 0;
        Mixer::PanGains(c.pan, left, right);
        EXPECT_NEAR(left, c.left, 1e-5);
        EXPECT_NEAR(right, c.right, 1e-5);
        EXPECT_NEAR(left * left + right * right, 1.0f, 1e-5);

        // A new mixer for each case keeps the voices of earlier cases out of the sum.
        Mixer mixer;
        mixer.Play({.clip = Dc(0.5f, 100), .pan = c.pan});
        const auto out = Mixed(mixer, 10);
        EXPECT_NEAR(out[0], 0.5f * c.left, 1e-5);
        EXPECT_NEAR(out[1], 0.5f * c.right, 1e-5);
    }
}

TEST(Mixer, GroupVolumePausePitchAndLoop) {
    Mixer mixer;
    const VoiceHandle music =
        mixer.Play({.clip = Dc(0.5f, 100, true), .group = AudioGroup::Music, .loop = true});
    const VoiceHandle tap =
        mixer.Play({.clip = Dc(0.5f, 100), .group = AudioGroup::Interface, .pitch = 2.0f});
    mixer.SetGroupPaused(AudioGroup::Music, true);
    // These 40 frames use 80 of the tap's 100 samples at double pitch, so it is still playing
    // afterwards.
    auto out = Mixed(mixer, 40);
    EXPECT_NEAR(out[0], 0.5f * std::sqrt(0.5f), 1e-5);  // only the tap sounds
    EXPECT_TRUE(mixer.IsPlaying(tap));
    Mixed(mixer, 10);  // at double speed the 100-sample tap lasts 50 frames
    EXPECT_FALSE(mixer.IsPlaying(tap));

    mixer.SetGroupPaused(AudioGroup::Music, false);
    mixer.SetGroupVolume(AudioGroup::Music, 0.0f);
    // The output of this call is thrown away because it contains the glide; the next call must
    // then be exactly zero. A muted group still moves on, unlike a paused one.
    Mixed(mixer, 1000);  // the group glides to silence within one call, the loop goes on
    out = Mixed(mixer, 10);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(music));
    mixer.SetGroupVolume(AudioGroup::Music, 1.0f);
    // Even a call of a single frame completes the glide, so the next block has full volume from
    // its first sample.
    Mixed(mixer, 1);
    out = Mixed(mixer, 300);  // three times round the 100-sample loop, no gap at the seam
    for (std::size_t i = 0; i < out.size(); i += 2)
        ASSERT_NEAR(out[i], 0.5f * std::sqrt(0.5f), 1e-5) << "frame " << i / 2;
}

TEST(Mixer, FadesReachTheirTargetAndStoppedVoicesEnd) {
    Mixer mixer;
    // 0.01 s is 480 frames at 48000 a second, so 240 frames bring the gain to half of its 0.5
    // target.
    const VoiceHandle voice = mixer.Play({.clip = Dc(1.0f, 48000), .gain = 0.5f, .fadeIn = 0.01f});
    EXPECT_EQ(mixer.VoiceGain(voice), 0.0f);
    Mixed(mixer, 240);  // half the fade-in
    EXPECT_NEAR(mixer.VoiceGain(voice), 0.25f, 1e-3);
    Mixed(mixer, 240);
    EXPECT_FLOAT_EQ(mixer.VoiceGain(voice), 0.5f);
    // The fade-out also lasts 480 frames: after 479 the voice still exists, and the last one ends
    // it.
    mixer.Stop(voice, 0.01f);
    Mixed(mixer, 479);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    Mixed(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.VoiceGain(voice), 0.0f);  // a stale handle reads as silent

    // A delayed start is silent until its sample, then plays.
    mixer.Play({.clip = Dc(0.5f, 10), .delay = 5});
    const auto out = Mixed(mixer, 8);
    // Frame 4 is the last silent one and frame 5 the first to sound, so the delay counts frames.
    // The stopped voice is gone by now and adds nothing.
    EXPECT_EQ(out[2 * 4], 0.0f);
    EXPECT_GT(out[2 * 5], 0.0f);
}

TEST(Mixer, LimiterKeepsEveryMixUnderTheCeiling) {
    struct Case {
        const char* name;
        int voices;
        float level;
    };
    for (const Case c :
         {Case{"thirty-two full-scale voices", 32, 1.0f}, Case{"one hot voice", 1, 3.0f},
          Case{"quiet voices pass untouched", 4, 0.1f}}) {
        SCOPED_TRACE(c.name);
        Mixer mixer;
        // Hard left avoids the loss of the centre pan, so the left channel would reach voices
        // times level: 32, 3 and 0.4 for the three cases.
        for (int i = 0; i < c.voices; ++i)
            mixer.Play({.clip = Dc(c.level, 4800), .gain = 1.0f, .pan = -1.0f});
        const auto out = Mixed(mixer, 4800);
        const float unlimited = c.voices * c.level;
        EXPECT_LE(Peak(out), 0.944f);
        // Only the 0.4 mix lies below the ceiling, and the limiter must leave it unchanged rather
        // than scale everything down.
        if (unlimited < 0.944f) {
            EXPECT_NEAR(Peak(out), unlimited, 1e-5);
        }
    }
    // Broken numbers never reach the output.
    Mixer mixer;
    mixer.Play({.clip = MakeClip({NAN, INFINITY, 0.5f}), .gain = 1.0f});
    const auto out = Mixed(mixer, 3);
    for (float s : out)
        EXPECT_TRUE(std::isfinite(s));
}

}  // namespace
}  // namespace zr::test
