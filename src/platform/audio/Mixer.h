#pragma once
// Mixer: plays clips on a fixed set of voices into a stereo float mix. Each voice has a gain
// (with fades), a pan (-1 left .. 1 right, constant-power law), a pitch (playback rate) and may
// loop. Voices belong to a group (effects, music, interface) whose volume and pause switch
// apply to all of them. When every voice is busy, a new sound takes the quietest voice of no
// higher priority, or is refused. The sum goes through the master limiter, so the output never
// exceeds the ceiling. Main thread only; Mix is the only place where samples are produced.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"

namespace zr {

enum class AudioGroup : std::uint8_t { Effects, Music, Interface };
inline constexpr int kAudioGroupCount = 3;

// Names a voice; stale once that voice ends or is taken by another sound.
struct VoiceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
};

struct VoiceDesc {
    ClipRef clip;
    AudioGroup group = AudioGroup::Effects;
    float gain = 1.0f;
    float pan = 0.0f;        // -1 left, 0 centre, 1 right
    float pitch = 1.0f;      // playback rate, 2 = an octave up
    bool loop = false;       // repeat until stopped
    int priority = 0;        // higher keeps its voice against lower ones
    float fadeIn = 0.0f;     // seconds from silence to `gain`
    std::int64_t delay = 0;  // samples of silence before the sound starts
};

class Mixer {
  public:
    explicit Mixer(int maxVoices = 32);

    // Starts a sound; a null handle when the clip is empty or every voice is busy with sounds
    // of higher priority.
    VoiceHandle Play(const VoiceDesc& desc);
    bool IsPlaying(VoiceHandle voice) const;
    // Moves the voice's gain to `gain` over `seconds` (0: a click-free 5 ms).
    void SetGain(VoiceHandle voice, float gain, float seconds = 0.0f);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetPan(VoiceHandle voice, float pan);
    // Fades the voice out over `seconds` and frees it (0: a click-free 5 ms).
    void Stop(VoiceHandle voice, float seconds = 0.0f);
    void StopGroup(AudioGroup group, float seconds = 0.0f);

    // Group volume (0..1; changes glide over one mix call unless `glide` is off) and pause
    // (voices hold still).
    void SetGroupVolume(AudioGroup group, float volume, bool glide = true);
    float GroupVolume(AudioGroup group) const { return groups_[Index(group)].target; }
    void SetGroupPaused(AudioGroup group, bool paused);
    bool IsGroupPaused(AudioGroup group) const { return groups_[Index(group)].paused; }

    // Mixes `frames` stereo frames into `out` (2 x frames floats, overwritten).
    void Mix(float* out, int frames);
    // Advances every voice by `frames` without producing sound (no output attached).
    void Skip(int frames);

    int ActiveVoices() const;
    // Sum of the gains of the group's sounding voices (a loudness estimate for ducking).
    float GroupLevel(AudioGroup group) const;
    int MaxVoices() const { return static_cast<int>(voices_.size()); }
    // The voice's gain now, before group volume (0 for a stale handle).
    float VoiceGain(VoiceHandle voice) const;

    // Constant-power pan law: left² + right² = 1, both 1/√2 at the centre.
    static void PanGains(float pan, float& left, float& right);

  private:
    struct Voice {
        VoiceDesc desc;
        double position = 0.0;  // in clip samples
        float gain = 0.0f;      // now
        float target = 0.0f;    // where the fade goes
        float step = 0.0f;      // gain change per output sample while fading
        std::int64_t delay = 0;
        std::uint32_t generation = 0;
        bool active = false;
        bool stopAtTarget = false;
    };
    struct Group {
        float current = 1.0f;
        float target = 1.0f;
        bool paused = false;
    };
    static int Index(AudioGroup g) { return static_cast<int>(g); }
    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    int ChooseSlot(int priority) const;
    static void Fade(Voice& v, float target, float seconds, bool stop);
    // Adds one voice's next `frames` into `out` (null: only advance), with the group gain
    // gliding from g0 to g1 across the call.
    static void Render(Voice& v, float* out, int frames, float g0, float g1);

    std::vector<Voice> voices_;
    std::array<Group, kAudioGroupCount> groups_{};
    std::uint32_t nextGeneration_ = 1;
    Limiter limiter_;
};

}  // namespace zr
