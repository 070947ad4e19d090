// The engine pulled by the game clock: each frame mixes exactly its share of samples, the WAV
// file holds them all, and sounds placed in the world get distance and side.

#include "platform/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "support/TestWorld.h"

namespace zr::test {
namespace {

// Binary mode keeps the bytes as they are on every platform, which the exact size check needs. A
// file that cannot be opened gives an empty vector.
std::vector<char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AudioEngine, EachFrameMixesItsOwnTimeAndTheFileHoldsEverySample) {
    struct Case {
        const char* name;
        float dt;
        int frames;
        std::int64_t total;  // stereo frames after the run
    };
    // The totals are run time times 48000: 1440 frames at 144 fps are ten seconds, so 480000. One
    // such frame is worth 333.33 samples, so the engine has to mix 333 or 334 and carry the
    // fraction along, or the total would drift.
    for (const Case c : {Case{"60 fps for a minute", 1.0f / 60.0f, 3600, 2880000},
                         Case{"144 fps, no drift", 1.0f / 144.0f, 1440, 480000},
                         Case{"30 fps", 1.0f / 30.0f, 90, 144000}}) {
        SCOPED_TRACE(c.name);
        TestWorld t(c.dt);
        const auto wav = t.data.Path() / "mix.wav";
        auto& engine =
            t.world.AddSystem<AudioEngine>(t.world, AudioEngineOptions{.wavPath = wav.string()});
        std::string error;
        ASSERT_TRUE(engine.Start(error)) << error;
        ASSERT_TRUE(engine.HasOutput());
        // Panned hard left, the clip reaches the left channel at its full 0.5, and left comes
        // first in each stereo pair. That makes the first sample of the file predictable.
        engine.GetMixer().Play({.clip = MakeClip(std::vector<float>(480, 0.5f)), .pan = -1.0f});
        int smallest = 1 << 30, largest = 0;
        for (int f = 0; f < c.frames; ++f) {
            const std::int64_t before = engine.MixedFrames();
            t.Step();
            const auto mixed = static_cast<int>(engine.MixedFrames() - before);
            smallest = std::min(smallest, mixed);
            largest = std::max(largest, mixed);
        }
        EXPECT_EQ(engine.MixedFrames(), c.total);
        EXPECT_LE(largest - smallest, 1);  // frames share the samples evenly
        // The file is read only after Finish has succeeded, when its size and contents are
        // expected to be complete.
        ASSERT_TRUE(engine.Finish());
        const auto bytes = ReadBytes(wav);
        // The header takes 44 bytes, and each stereo frame takes 4: two channels of 16 bits.
        ASSERT_EQ(bytes.size(), 44 + static_cast<std::size_t>(c.total) * 4);
        EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
        std::int16_t first = 0;
        std::memcpy(&first, bytes.data() + 44, 2);
        // 0.5 * 32767 is 16383.5, which lrint rounds to the even neighbour, 16384, in the default
        // rounding mode.
        EXPECT_EQ(first, static_cast<std::int16_t>(std::lrint(0.5f * 32767.0f)));
    }
}

TEST(AudioEngine, UnwritableFileFailsStartAndNoOutputStillAdvancesVoices) {
    TestWorld t;
    // The folder "missing" is never created, so the file cannot be opened and Start must report
    // the path.
    auto& broken = t.world.AddSystem<AudioEngine>(
        t.world, AudioEngineOptions{.wavPath = (t.data.Path() / "missing" / "a.wav").string()});
    std::string error;
    EXPECT_FALSE(broken.Start(error));
    EXPECT_NE(error.find("a.wav"), std::string::npos);

    AudioEngine& silent = AudioEngine::Of(t.world);  // the first installed engine
    EXPECT_EQ(&silent, &broken);
    EXPECT_FALSE(silent.HasOutput());
    const VoiceHandle voice =
        silent.GetMixer().Play({.clip = MakeClip(std::vector<float>(800, 0.5f))});
    // With no output the step must still mix, otherwise voices would never end and would go on
    // holding their places.
    t.Step();
    EXPECT_FALSE(silent.GetMixer().IsPlaying(voice));  // 800 samples = one 60 fps frame
}

TEST(AudioEngine, PlacedSoundsFallOffWithDistanceAndPanToTheirSide) {
    TestWorld t;
    AudioEngine& engine = AudioEngine::Of(t.world);
    // The second vector acts as the listener's right: a sound on +X pans to 1, one on -X to -1,
    // and one on the Z axis stays in the middle.
    engine.SetListener({0, 0, 0}, {1, 0, 0});
    struct Case {
        glm::vec3 at;
        float gain, pan;
    };
    // 5 is the distance up to which the gain stays full, and 50 the one from which it is zero. So
    // 2 and 4 units give 1, while 50 and 80 give 0.
    for (const Case c :
         {Case{{0, 0, 2}, 1.0f, 0.0f}, Case{{4, 0, 0}, 1.0f, 1.0f}, Case{{-4, 0, 0}, 1.0f, -1.0f},
          Case{{0, 0, 50}, 0.0f, 0.0f}, Case{{0, 0, 80}, 0.0f, 0.0f}}) {
        const AudioEngine::Placement p = engine.Place(c.at, 5.0f, 50.0f);
        EXPECT_NEAR(p.gain, c.gain, 1e-3);
        EXPECT_NEAR(p.pan, c.pan, 1e-3);
    }
    // Between the two distances only the order is fixed, so the shape of the falloff can change
    // without breaking this test.
    const float mid = engine.Place({0, 0, 10}, 5.0f, 50.0f).gain;
    const float far = engine.Place({0, 0, 25}, 5.0f, 50.0f).gain;
    EXPECT_GT(mid, far);
    EXPECT_GT(far, 0.0f);
    EXPECT_LT(mid, 1.0f);
}

}  // namespace
}  // namespace zr::test
