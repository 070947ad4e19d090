#pragma once
// SoundBank: every sound and music instrument of the game, made by the synthesizer from the
// designer's parameter sets in assets/Audio ("Sounds.json", "Music.json"). Loaded and checked
// once per app run: a bad file or field is logged with the file and the field, a missing sound
// plays as silence. Clips are rendered only when something listens (a sound card or a file),
// or when asked to (tests).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SynthPatch.h"

namespace zr {

class World;

// The game's sounds; their names in Sounds.json are the ones in SoundName().
enum class SoundId {
    Engine,
    NitroIgnition,
    NitroRoar,
    ZombieHit,
    RagdollThump,
    GunShot,
    MachineGunShot,
    RocketShot,
    BulletImpact,
    BarrierCrash,
    BreakableObstacle,
    Pickup,
    MoneyTick,
    ComboStep,
    PraiseLow,
    PraiseMiddle,
    PraiseHigh,
    PraiseVeryHigh,
    InterfaceTap,
    Purchase,
    LevelWon,
    LevelFailed,
    CarWreck,
    ZombieGroan,
    Count
};
const char* SoundName(SoundId id);

struct SoundDef {
    std::string name;
    std::string group = "effects";  // effects, music, interface
    float volume = 1.0f;
    int priority = 1;
    int variants = 1;            // renderings with their own noise, spread in pitch
    float variantSpread = 0.0f;  // semitones between the lowest and highest variant
    float pitchRandom = 0.0f;    // semitones, ± per play
    float gainRandom = 0.0f;     // fraction, ± per play
    float cooldown = 0.0f;       // seconds before the sound may start again
    SynthPatch patch;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("group", group);
        v("volume", volume);
        v("priority", priority);
        v("variants", variants);
        v("variantSpread", variantSpread);
        v("pitchRandom", pitchRandom);
        v("gainRandom", gainRandom);
        v("cooldown", cooldown);
        v("patch", patch);
    }
};

struct SoundBankFile {
    static constexpr const char* kAssetType = "SoundBank";
    std::vector<SoundDef> sounds;
    template <class V>
    void Reflect(V& v) {
        v("sounds", sounds);
    }
};

struct InstrumentDef {
    std::string name;
    SynthPatch patch;  // rendered once per note the songs use, tuned from "baseNote"
    std::string baseNote = "C4";
    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("patch", patch);
        v("baseNote", baseNote);
    }
};

struct TrackDef {
    std::string instrument;
    std::string steps;  // one token per step: "." rest, "x" the base note, or "C3", "F#2", "Bb1"
    float gain = 1.0f;
    float pan = 0.0f;
    int intensity = 0;  // 0: always; 1: only while the game is intense (nitro)
    template <class V>
    void Reflect(V& v) {
        v("instrument", instrument);
        v("steps", steps);
        v("gain", gain);
        v("pan", pan);
        v("intensity", intensity);
    }
};

struct SongDef {
    std::string name;      // "menu", or an environment's song by index ("environment0" ...)
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    std::vector<TrackDef> tracks;
    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("tempo", tempo);
        v("stepsPerBeat", stepsPerBeat);
        v("tracks", tracks);
    }
};

struct MusicBankFile {
    static constexpr const char* kAssetType = "MusicBank";
    std::vector<InstrumentDef> instruments;
    std::vector<SongDef> songs;
    template <class V>
    void Reflect(V& v) {
        v("instruments", instruments);
        v("songs", songs);
    }
};

// A song ready to sequence: per track, the clip of every step (null: rest).
struct Song {
    std::string name;
    double stepSeconds = 0.125;
    struct Track {
        std::vector<ClipRef> steps;
        float gain = 1.0f;
        float pan = 0.0f;
        int intensity = 0;
    };
    std::vector<Track> tracks;
};

// MIDI note number of "C4" (60), "F#2", "Bb1"...; -1 when it is not a note.
int ParseNote(const std::string& text);

class SoundBank {
  public:
    // Reads and checks the files under `assets`; renders the clips when `render`.
    static std::shared_ptr<const SoundBank> Load(World& world, bool render);

    struct Sound {
        SoundDef def;
        AudioGroup group = AudioGroup::Effects;
        std::vector<ClipRef> variants;  // empty when not rendered or missing
    };
    const Sound& Get(SoundId id) const { return sounds_[static_cast<std::size_t>(id)]; }
    // The song of that name, or null.
    const Song* FindSong(const std::string& name) const;
    bool Rendered() const { return rendered_; }
    // Problems found while loading ("file: field: what"), also logged.
    const std::vector<std::string>& Problems() const { return problems_; }

  private:
    void LoadSounds(World& world, bool render);
    void LoadMusic(World& world, bool render);

    std::array<Sound, static_cast<std::size_t>(SoundId::Count)> sounds_{};
    std::vector<Song> songs_;
    std::vector<std::string> problems_;
    bool rendered_ = false;
};

}  // namespace zr
