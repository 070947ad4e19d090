/*
 * Turns the two designer files into a bank of sounds and songs that is handed out as const. Load
 * fills a new bank, first with the sounds and then with the music, and both passes gather their
 * complaints in one list that is logged at the end. Bad data seldom stops a pass: a field is
 * clamped or defaulted, an entry, track or step is dropped or silenced, and loading goes on. When
 * rendering is off the same checks run and the same tables are built, but the clips in them stay
 * empty.
 */
#include "content/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zr {
namespace {

// The position of a name is its SoundId, so this table and the enum must change together and in
// the same order. The assert below compares their lengths alone and would not notice two swapped
// names.
constexpr const char* kSoundNames[] = {
    "engine",       "nitroIgnition",  "nitroRoar",         "zombieHit",
    "ragdollThump", "gunShot",        "machineGunShot",    "rocketShot",
    "bulletImpact", "barrierCrash",   "breakableObstacle", "pickup",
    "moneyTick",    "comboStep",      "praiseLow",         "praiseMiddle",
    "praiseHigh",   "praiseVeryHigh", "interfaceTap",      "purchase",
    "levelWon",     "levelFailed",    "carWreck",          "zombieGroan",
};
static_assert(std::size(kSoundNames) == static_cast<std::size_t>(SoundId::Count));

// An unknown name leaves `group` as it was, so the caller keeps its default.
bool GroupOf(const std::string& name, AudioGroup& group) {
    if (name == "effects")
        group = AudioGroup::Effects;
    else if (name == "music")
        group = AudioGroup::Music;
    else if (name == "interface")
        group = AudioGroup::Interface;
    else
        return false;
    return true;
}

// Reads a whole asset into `value`; every problem goes to `problems` as "file: ...".
template <class T>
bool ReadAsset(World& world, const std::string& name, T& value,
               std::vector<std::string>& problems) {
    const std::string file = world.assets.PathOf(name).string();
    if (!world.assets.Exists(name)) {
        problems.push_back(file + ": missing; the game plays without these sounds");
        return false;
    }
    const std::optional<Json> json = world.assets.ReadJson(name);
    if (!json || !json->is_object()) {
        problems.push_back(file + ": not a JSON object");
        return false;
    }
    // A file without "$type" is accepted; one with the wrong type is turned away before any field
    // is read.
    const auto type = json->find("$type");
    if (type != json->end() && (!type->is_string() || *type != T::kAssetType)) {
        problems.push_back(file + ": \"$type\" should be \"" + T::kAssetType + "\"");
        return false;
    }
    JsonReport report{file, {}, {}};
    ReadJsonValue(*json, value, "", report);
    problems.insert(problems.end(), report.errors.begin(), report.errors.end());
    problems.insert(problems.end(), report.warnings.begin(), report.warnings.end());
    return true;
}

}  // namespace

const char* SoundName(SoundId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(kSoundNames) ? kSoundNames[index] : "?";
}

// Takes a letter in either case, an optional '#' or 'b', an optional minus and exactly one octave
// digit. "F#2" is offset 5 raised to 6, then (2 + 1) * 12 + 6 = 42; "Bb1" is 11 lowered to 10,
// giving 34. The range check comes last because an accidental can cross the ends: "G9" is 127, but
// "G#9" would be 128 and gives -1.
int ParseNote(const std::string& text) {
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int note = kOffsets[letter - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++note;
        ++i;
    } else if (text[i] == 'b') {
        --note;
        ++i;
    }
    if (i >= text.size()) return -1;
    const bool negative = text[i] == '-';
    if (negative) ++i;
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    const int octave = (text[i] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + note;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

std::shared_ptr<const SoundBank> SoundBank::Load(World& world, bool render) {
    auto bank = std::make_shared<SoundBank>();
    bank->rendered_ = render;
    bank->LoadSounds(world, render);
    bank->LoadMusic(world, render);
    for (const std::string& problem : bank->problems_)
        LogError("{}", problem);
    return bank;
}

void SoundBank::LoadSounds(World& world, bool render) {
    SoundBankFile file;
    const std::string path = world.assets.PathOf("Audio/Sounds").string();
    // Leaving here skips the loop at the end too, so a missing file is one problem and not one for
    // each sound.
    if (!ReadAsset(world, "Audio/Sounds", file, problems_)) return;
    for (std::size_t i = 0; i < file.sounds.size(); ++i) {
        SoundDef& def = file.sounds[i];
        const std::string at = "sounds[" + std::to_string(i) + "]";
        const auto id = std::find(std::begin(kSoundNames), std::end(kSoundNames), def.name);
        if (id == std::end(kSoundNames)) {
            problems_.push_back(path + ": " + at + ".name: \"" + def.name +
                                "\" is not a sound of the game");
            continue;
        }
        Sound& sound = sounds_[static_cast<std::size_t>(id - std::begin(kSoundNames))];
        // A filled name marks the slot as taken; the first entry wins and later ones are reported
        // and skipped.
        if (!sound.def.name.empty()) {
            problems_.push_back(path + ": " + at + ".name: \"" + def.name + "\" is defined twice");
            continue;
        }
        if (!GroupOf(def.group, sound.group)) {
            problems_.push_back(path + ": " + at + ".group: \"" + def.group +
                                "\" is not one of effects, music, interface");
        }
        if (def.variants < 1 || def.variants > 8) {
            problems_.push_back(path + ": " + at + ".variants: must be within 1..8");
            def.variants = std::clamp(def.variants, 1, 8);
        }
        for (const std::string& p : def.patch.Check(at + ".patch"))
            problems_.push_back(path + ": " + p);
        sound.def = def;
        if (!render) continue;
        for (int v = 0; v < def.variants; ++v) {
            // Spaces the variants evenly around the original pitch: three variants with a spread
            // of 2 get -1, 0 and +1 semitones. A single variant takes the other branch, which
            // avoids dividing by zero.
            const float spread =
                def.variants > 1
                    ? def.variantSpread * (static_cast<float>(v) / (def.variants - 1) - 0.5f)
                    : 0.0f;
            // The stride of 17 is wider than the 8 variants allowed, so no two clips get the same
            // number: entry 0 uses 1 to 8, entry 1 uses 18 to 25. Moving an entry in the file
            // changes its numbers.
            sound.variants.push_back(RenderSynth(
                def.patch, static_cast<std::uint32_t>(17 * i + v + 1), std::exp2(spread / 12.0f)));
        }
    }
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        if (sounds_[i].def.name.empty()) {
            sounds_[i].def.name = kSoundNames[i];
            problems_.push_back(path + ": sounds: no entry named \"" + kSoundNames[i] +
                                "\"; it stays silent");
        }
    }
}

void SoundBank::LoadMusic(World& world, bool render) {
    MusicBankFile file;
    const std::string path = world.assets.PathOf("Audio/Music").string();
    if (!ReadAsset(world, "Audio/Music", file, problems_)) return;
    for (std::size_t i = 0; i < file.instruments.size(); ++i) {
        const std::string at = "instruments[" + std::to_string(i) + "]";
        for (const std::string& p : file.instruments[i].patch.Check(at + ".patch"))
            problems_.push_back(path + ": " + p);
        // A bad base note does not remove the instrument; the track loop below counts its base as
        // note 0.
        if (ParseNote(file.instruments[i].baseNote) < 0)
            problems_.push_back(path + ": " + at + ".baseNote: \"" + file.instruments[i].baseNote +
                                "\" is not a note");
    }
    // One rendering per instrument and note that the songs use.
    std::map<std::pair<std::size_t, int>, ClipRef> notes;
    for (std::size_t s = 0; s < file.songs.size(); ++s) {
        const SongDef& def = file.songs[s];
        const std::string at = "songs[" + std::to_string(s) + "]";
        Song song;
        song.name = def.name;
        // Written as a negated range so that a NaN tempo, which fails both comparisons, is
        // reported too.
        if (!(def.tempo >= 40.0f && def.tempo <= 300.0f) || def.stepsPerBeat < 1 ||
            def.stepsPerBeat > 16) {
            problems_.push_back(path + ": " + at +
                                ".tempo: tempo 40..300 and stepsPerBeat 1..16 expected");
        }
        // std::clamp would let NaN through, so a non-finite tempo becomes 120 first. At 120 beats
        // a minute and 4 steps a beat, a step lasts 60 / 120 / 4 = 0.125 seconds.
        const float tempo =
            std::clamp(std::isfinite(def.tempo) ? def.tempo : 120.0f, 40.0f, 300.0f);
        song.stepSeconds = 60.0 / tempo / std::clamp(def.stepsPerBeat, 1, 16);
        for (std::size_t t = 0; t < def.tracks.size(); ++t) {
            const TrackDef& track = def.tracks[t];
            const std::string tat = at + ".tracks[" + std::to_string(t) + "]";
            const auto instrument =
                std::find_if(file.instruments.begin(), file.instruments.end(),
                             [&](const InstrumentDef& d) { return d.name == track.instrument; });
            if (instrument == file.instruments.end()) {
                problems_.push_back(path + ": " + tat + ".instrument: no instrument \"" +
                                    track.instrument + "\"");
                continue;
            }
            const auto index = static_cast<std::size_t>(instrument - file.instruments.begin());
            const int base = std::max(0, ParseNote(instrument->baseNote));
            Song::Track out;
            out.gain = std::clamp(std::isfinite(track.gain) ? track.gain : 0.0f, 0.0f, 2.0f);
            out.pan = std::clamp(std::isfinite(track.pan) ? track.pan : 0.0f, -1.0f, 1.0f);
            out.intensity = track.intensity;
            std::istringstream tokens(track.steps);
            std::string token;
            while (tokens >> token) {
                if (token == ".") {
                    out.steps.push_back(nullptr);
                    continue;
                }
                const int note = token == "x" ? base : ParseNote(token);
                if (note < 0) {
                    problems_.push_back(path + ": " + tat + ".steps: \"" + token +
                                        "\" is not a note, \"x\" or \".\"");
                    // A bad token still takes up its step, otherwise the rest of the track would
                    // run early.
                    out.steps.push_back(nullptr);
                    continue;
                }
                // The reference lets the first use of a note fill the map entry that later uses
                // share. Without rendering the clip stays null, yet it is pushed all the same, so
                // the step count matches a rendered track.
                ClipRef& clip = notes[{index, note}];
                if (!clip && render) {
                    clip = RenderSynth(instrument->patch, static_cast<std::uint32_t>(note + 1),
                                       std::exp2(static_cast<float>(note - base) / 12.0f));
                }
                out.steps.push_back(clip);
            }
            if (out.steps.empty()) {
                problems_.push_back(path + ": " + tat + ".steps: no steps");
                continue;
            }
            song.tracks.push_back(std::move(out));
        }
        // A song is kept even if all its tracks were dropped, so FindSong can return one with no
        // tracks.
        songs_.push_back(std::move(song));
    }
}

// The pointer goes into songs_, so it is good only while the bank lives. Of two songs with one
// name the first is found.
const Song* SoundBank::FindSong(const std::string& name) const {
    for (const Song& song : songs_) {
        if (song.name == name) return &song;
    }
    return nullptr;
}

}  // namespace zr
