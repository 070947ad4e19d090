// The game's sound: the shipped sound and music files, their checks, the dispatcher's event
// cues, and whole games written to a file (loud enough, never clipping, repeatable, silent
// when the player switches sound and music off).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "content/AutoplayBot.h"
#include "content/GameAudio.h"
#include "content/GameContent.h"
#include "content/SoundBank.h"
#include "content/SoundDispatcher.h"
#include "platform/audio/AudioEngine.h"
#include "platform/math/Random.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so no byte is translated. A file that cannot be opened gives an empty
// vector rather than an error, so callers have to check the size.
std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GameSound, ShippedFilesLoadCleanAndEverySoundAndSongIsThere) {
    TestWorld t;
    const auto bank = SoundBank::Load(t.world, true);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(bank->Problems().empty()) << bank->Problems().front();
    for (int i = 0; i < static_cast<int>(SoundId::Count); ++i) {
        const auto id = static_cast<SoundId>(i);
        SCOPED_TRACE(SoundName(id));
        const SoundBank::Sound& sound = bank->Get(id);
        ASSERT_FALSE(sound.variants.empty());
        for (const ClipRef& clip : sound.variants) {
            // Starting from zero means a clip without samples fails the lower bound too. The upper
            // bound is above 1.0, so a single clip may exceed full scale.
            float peak = 0.0f;
            for (float s : clip->samples)
                peak = std::max(peak, std::abs(s));
            EXPECT_GT(peak, 0.05f);
            EXPECT_LT(peak, 4.0f);
            EXPECT_LT(clip->Seconds(), 3.0);
        }
    }
    for (const char* song : {"menu", "environment0", "environment1", "environment2"}) {
        const Song* found = bank->FindSong(song);
        ASSERT_NE(found, nullptr) << song;
        EXPECT_FALSE(found->tracks.empty());
    }
    // Twelve semitones per octave, with C4 at 60: F#2 is 60 - 24 + 6 = 42, and Bb1 is 60 - 36 + 10
    // = 34. An unknown letter gives -1.
    EXPECT_EQ(ParseNote("C4"), 60);
    EXPECT_EQ(ParseNote("F#2"), 42);
    EXPECT_EQ(ParseNote("Bb1"), 34);
    EXPECT_EQ(ParseNote("H2"), -1);
}

TEST(GameSound, BadFilesNameTheFileAndTheFieldAndStillLoad) {
    TempFolder assets;
    // The folder has to exist first, because an ofstream does not create directories. Both streams
    // below are temporaries that close at the end of their statement, so the files are complete
    // before the bank loads them.
    fs::create_directories(assets.Path() / "Audio");
    std::ofstream(assets.Path() / "Audio" / "Sounds.json") << R"({"sounds": [
        {"name": "zombieHit", "patch": {"layers": [{"wave": "kazoo"}]}},
        {"name": "engine", "group": "loud", "patch": {"layers": [{"attack": "slow"}]}},
        {"name": "moo", "patch": {}}]})";
    std::ofstream(assets.Path() / "Audio" / "Music.json") << R"({
        "instruments": [{"name": "bass", "patch": {"layers": [{}]}}],
        "songs": [{"name": "menu", "tracks": [{"instrument": "bass", "steps": "C2 . Q9"},
                                              {"instrument": "tuba", "steps": "x"}]}]})";
    TestWorld t;
    // Has to happen before Load, so that the bank reads the broken files instead of the shipped
    // ones.
    t.world.assets = AssetLibrary(assets.Path());
    const auto bank = SoundBank::Load(t.world, true);
    const std::vector<std::string>& problems = bank->Problems();
    // Matches part of a message, so the wording around the file and field can change without
    // breaking the test.
    const auto has = [&](const std::string& text) {
        for (const std::string& p : problems) {
            if (p.find(text) != std::string::npos) return true;
        }
        return false;
    };
    for (const char* text :
         {"Sounds.json: sounds[0].patch.layers[0].wave", "Sounds.json: sounds[1].group",
          "field \"sounds[1].patch.layers[0].attack\"", "sounds[2].name: \"moo\"",
          "no entry named \"carWreck\"", "Music.json: songs[0].tracks[0].steps: \"Q9\"",
          "songs[0].tracks[1].instrument: no instrument \"tuba\""}) {
        EXPECT_TRUE(has(text)) << text;
    }
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Sounds.json"));
    EXPECT_TRUE(bank->Get(SoundId::CarWreck).variants.empty());  // silent, not a crash
    ASSERT_NE(bank->FindSong("menu"), nullptr);
    // Two tracks went in and one remains: a bad track does not cost the whole song.
    EXPECT_EQ(bank->FindSong("menu")->tracks.size(), 1u);
}

// The dispatcher alone in a scene: each event starts its sounds.
TEST(GameSound, EventsStartTheirSoundsInOnePlace) {
    // The raise functions capture nothing, which lets the lambdas convert to plain function
    // pointers.
    struct Case {
        const char* name;
        void (*raise)();
        int voices;  // new voices right after the raise
    };
    // The voice count is not the number of calls. The rammed kill makes five calls for 3 voices,
    // while the shot kill leaves out the nitro and brake calls and expects 4.
    const Case cases[] = {
        {"a rammed kill: hit, thump, money tick",
         [] {
             BusSystem::CallCreateEnemyKillCounterText();
             BusSystem::CallCollectNitro(1.0f);
             BusSystem::CallAddMoneys(5);
             BusSystem::CallHitBrake(0.2f, 1.0f);
             BusSystem::CallGetCombo();
         },
         3},
        {"a shot kill adds the bullet impact",
         [] {
             BusSystem::CallCreateEnemyKillCounterText();
             BusSystem::CallAddMoneys(5);
             BusSystem::CallGetCombo();
         },
         4},
        {"a purchase", [] { BusSystem::CallAddMoneys(-24); }, 1},
        {"a breakable obstacle", [] { BusSystem::CallHitBrake(0.5f, 0.5f); }, 1},
        {"a nitro pickup", [] { BusSystem::CallCollectNitro(3.0f); }, 1},
        {"a praise word",
         [] { BusSystem::CallActivateCollectFeedback(FeedbackTypes::High, false); }, 1},
        {"a wreck: crash and boom", [] { BusSystem::CallCarDead(CarDeadTypes::Accident); }, 2},
    };
    // A fresh world per case keeps voices and cooldowns of one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        GameAudio& audio = GameAudio::Of(t.world, true);
        t.world.CreateGameObject("Sounds").AddComponent<SoundDispatcher>();
        t.Step(30);  // past the cooldowns of a fresh start
        // Music voices would start and end on their own and blur the difference, so they are
        // stopped before the baseline is counted.
        audio.GetMixer().StopGroup(AudioGroup::Music);
        t.Step();
        const int before = audio.GetMixer().ActiveVoices();
        c.raise();
        // No frame runs between the raise and this count, so the sounds have to start within the
        // calls themselves.
        EXPECT_EQ(audio.GetMixer().ActiveVoices() - before, c.voices);
    }
    // Off the scene, nothing listens any more.
    EXPECT_EQ(BusSystem::OnCarDead.Count(), 0);
}

struct Recording {
    std::vector<char> bytes;
    float peak = 0.0f;
    float rms = 0.0f;
};

// The game for `frames` frames with the bot, written to a WAV file.
Recording PlayAndRecord(int frames, const std::string& settingsJson) {
    TestWorld t;
    // Written before the game content is registered, so the choice is in place when the game
    // starts up.
    if (!settingsJson.empty()) std::ofstream(t.data.Path() / "settings.json") << settingsJson;
    const fs::path wav = t.data.Path() / "game.wav";
    auto& engine = t.world.AddSystem<AudioEngine>(
        t.world, AudioEngineOptions{.wavPath = wav.string(), .maxVoices = 48});
    std::string error;
    // An ASSERT cannot be used here, as it returns without a value and this function returns a
    // Recording.
    EXPECT_TRUE(engine.Start(error)) << error;
    // Seeded before the content is registered, so random draws during set-up repeat as well.
    Random::Seed(5);
    RegisterGameContent(t.world, AppOptions{});
    InstallAutoplayBot(t.world, t.input);
    t.Step(frames);
    // The recording has to be finished before the file is read back, and read while the world's
    // data folder still exists.
    EXPECT_TRUE(engine.Finish());
    Recording run;
    run.bytes = ReadBytes(wav);
    double sum = 0.0;
    std::size_t count = 0;
    // Skips the 44-byte WAV header, then takes 16-bit samples with both channels run together. The
    // i + 1 test keeps a stray last byte from being read as half a sample.
    for (std::size_t i = 44; i + 1 < run.bytes.size(); i += 2, ++count) {
        std::int16_t s = 0;
        std::memcpy(&s, run.bytes.data() + i, 2);
        const float x = static_cast<float>(s) / 32767.0f;
        run.peak = std::max(run.peak, std::abs(x));
        // Summed in double: 25 seconds give 2.4 million samples, enough for a float sum to lose
        // small terms.
        sum += static_cast<double>(x) * x;
    }
    run.rms = count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
    // Static state outlives the world, so it is reset for the next run in this process to start
    // from the same point.
    SA::Hide::ResetStaticState();
    return run;
}

TEST(GameSound, AWholeGameIsLoudNeverClipsRepeatsAndCanBeSwitchedOff) {
    constexpr int kFrames = 60 * 25;
    const Recording first = PlayAndRecord(kFrames, "");
    // 1500 frames at 60 per second are 25 seconds; at 48000 stereo samples of 4 bytes each, that
    // makes 4,800,000 bytes after the header.
    ASSERT_EQ(first.bytes.size(), 44u + 48000u * 25u * 4u);
    EXPECT_GT(first.rms, 0.05f);    // well above silence (-26 dBFS)
    EXPECT_LE(first.peak, 0.945f);  // the limiter's ceiling, -0.5 dBFS
    EXPECT_EQ(PlayAndRecord(kFrames, "").bytes, first.bytes);

    const Recording off = PlayAndRecord(kFrames, R"({"soundOn": false, "musicOn": false})");
    // Switched off, the game still writes a file of full length, and a peak of exactly zero means
    // that no sample strays from silence.
    EXPECT_EQ(off.bytes.size(), first.bytes.size());
    EXPECT_EQ(off.peak, 0.0f);
}

}  // namespace
}  // namespace zr::test
