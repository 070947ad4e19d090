#pragma once
// AudioEngine: the world's sound. Owns the mixer and its outputs (the sound card, a WAV file,
// or nothing) and is pulled by the game's clock: at the end of every frame it mixes exactly
// the samples of that frame's real time, so runs on the stepped clock repeat sample for
// sample, and the file holds what a player hears. Without any output it only advances the
// voices. Paused: effects and music hold still; interface sounds still play.
// One per world, kept as a world system; the app installs it, else Of() adds a silent one.

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/WorldSystem.h"

namespace zr {

class SdlAudioDevice;
class World;

struct AudioEngineOptions {
    bool openDevice = false;  // the sound card (windowed play)
    std::string wavPath;      // also write the mix here
    int maxVoices = 32;
};

class AudioEngine : public WorldSystem {
  public:
    // The world's engine; a silent one (no outputs) is added when none is installed.
    static AudioEngine& Of(World& world);

    AudioEngine(World& world, AudioEngineOptions options = {});
    ~AudioEngine() override;

    // Opens the outputs. No sound card: one warning and silent play (true). A WAV file that
    // cannot be created: false with `error`. Without `withDevice` the sound card waits for
    // OpenDevice (opening it can take a tenth of a second, which a loading screen can hide).
    bool Start(std::string& error, bool withDevice = true);
    // Opens the sound card when the options ask for one and it is not open yet.
    void OpenDevice();
    // Finishes the WAV file; false (logged) when it could not be written whole.
    bool Finish();

    Mixer& GetMixer() { return mixer_; }
    // Something listens (sound card or file): sounds are worth rendering.
    bool HasOutput() const;
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // Stereo frames mixed so far, and the number the current frame will mix.
    std::int64_t MixedFrames() const { return mixed_; }
    int FramesThisFrame() const;

    // The ears: the camera's position and its right-hand direction, world units.
    void SetListener(const glm::vec3& position, const glm::vec3& right);
    struct Placement {
        float gain = 1.0f;
        float pan = 0.0f;
    };
    // Gain and pan of a sound at `position`: full within `nearDistance`, then falling with
    // distance (inverse law) to silence at `farDistance`; pan from the side it is on.
    Placement Place(const glm::vec3& position, float nearDistance, float farDistance) const;

    void EndOfFrame() override;

  private:
    World& world_;
    AudioEngineOptions options_;
    Mixer mixer_;
    std::unique_ptr<SdlAudioDevice> device_;
    WavWriter wav_;
    std::vector<float> block_;
    double elapsed_ = 0.0;  // real seconds mixed, summed in double so long runs do not drift
    std::int64_t mixed_ = 0;
    bool paused_ = false;
    glm::vec3 listener_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
};

}  // namespace zr
