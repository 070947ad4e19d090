#pragma once
// GameAudio: the game's sounds on top of the audio engine, for the whole app run (it outlives
// scene loads, so music crossfades across them). Plays bank sounds with their cooldowns, random
// pitch and gain and variants (never the same variant twice in a row), places them in the
// world, keeps the group volumes on the player's settings and runs the music director. It
// starts nothing by itself: the sound dispatcher decides what plays. Its random numbers are
// its own, so sound never changes how a game plays out.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "content/MusicDirector.h"
#include "content/SoundBank.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/WorldSystem.h"

namespace zr {

class World;

class GameAudio : public WorldSystem {
  public:
    // The world's game audio, made on first use (the bank renders when the engine has an
    // output, or when `render` asks for it).
    static GameAudio& Of(World& world, bool render = false);
    GameAudio(World& world, bool render);

    struct Params {
        float pitch = 1.0f;  // multiplies the sound's own (random) pitch
        float gain = 1.0f;
        float pan = 0.0f;
        const glm::vec3* at = nullptr;  // placed in the world: distance and side from the ears
        float delay = 0.0f;             // seconds
        bool loop = false;
        float fadeIn = 0.0f;
    };
    // Starts the sound unless it is within its cooldown; the voice, or a null handle.
    VoiceHandle Play(SoundId id, const Params& params);
    VoiceHandle Play(SoundId id) { return Play(id, Params{}); }

    Mixer& GetMixer() { return engine_.GetMixer(); }
    AudioEngine& Engine() { return engine_; }
    MusicDirector& Music() { return music_; }
    const SoundBank& Bank() const { return *bank_; }
    // A random number in [0, 1) from the audio's own sequence.
    float Random01();

    // Player settings into the group volumes, then the music for this frame's samples.
    void AfterRoutines() override;

  private:
    void ApplySettings(bool glide);

    World& world_;
    AudioEngine& engine_;
    std::shared_ptr<const SoundBank> bank_;
    MusicDirector music_;
    std::array<double, static_cast<std::size_t>(SoundId::Count)> lastStart_{};
    std::array<int, static_cast<std::size_t>(SoundId::Count)> lastVariant_{};
    std::uint32_t random_ = 0x2545F491u;
    float effectsDuck_ = 1.0f;  // music gain under busy effects
};

}  // namespace zr
