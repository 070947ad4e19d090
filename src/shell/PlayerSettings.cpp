/*
 * Holds the one set of player choices in use and keeps it in step with its file. Open replaces the
 * set with what the file holds, and Change clamps a new set, makes it current and then writes it.
 * Until Open is called, or after Reset, there is no file and changes live in memory only.
 */
#include "shell/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/log/Log.h"
#include "shell/SettingsFile.h"

namespace zr {
namespace {

PlayerSettings current;
std::unique_ptr<SettingsFile> file;

struct ModeName {
    SteeringMode mode;
    const char* name;
};
constexpr ModeName kModeNames[] = {
    {SteeringMode::DragAnywhere, "drag"},
    {SteeringMode::CornerButtons, "buttons"},
    {SteeringMode::LowerHalf, "lowerHalf"},
};

// Pulls `value` into [low, high]; a note when it moved.
void ClampField(const char* name, float& value, float fallback, float low, float high,
                std::vector<std::string>& notes) {
    // NaN is tested first because std::clamp would hand it back unchanged. A soundVolume of 1.5
    // becomes 1.0, while NaN becomes the default 0.8; both leave a note.
    const float was = value;
    value = std::isnan(value) ? fallback : std::clamp(value, low, high);
    if (value != was || std::isnan(was)) {
        notes.push_back(fmt::format("field \"{}\" out of range, {} used", name, value));
    }
}

}  // namespace

const char* SteeringModeName(SteeringMode mode) {
    for (const ModeName& m : kModeNames) {
        if (m.mode == mode) return m.name;
    }
    return nullptr;
}

bool JsonValue<SteeringMode>::Read(const Json& j, SteeringMode& v, const std::string&,
                                   JsonReport&) {
    if (!j.is_string()) return false;
    for (const ModeName& m : kModeNames) {
        // The match is exact, including case, and v keeps its old value when no name fits.
        if (j.get<std::string>() == m.name) {
            v = m.mode;
            return true;
        }
    }
    return false;
}

std::vector<std::string> PlayerSettings::Clamp() {
    const PlayerSettings defaults;
    std::vector<std::string> notes;
    ClampField("soundVolume", soundVolume, defaults.soundVolume, 0.0f, 1.0f, notes);
    ClampField("musicVolume", musicVolume, defaults.musicVolume, 0.0f, 1.0f, notes);
    ClampField("steeringSensitivity", steeringSensitivity, defaults.steeringSensitivity,
               kMinSensitivity, kMaxSensitivity, notes);
    // A null name doubles as the range test, so a mode added to the enum must also be added to
    // kModeNames or it is reset here.
    if (!SteeringModeName(steeringMode)) {
        steeringMode = defaults.steeringMode;
        notes.emplace_back("field \"steeringMode\" out of range, \"drag\" used");
    }
    return notes;
}

const PlayerSettings& PlayerSettings::Current() {
    return current;
}

void PlayerSettings::Change(const PlayerSettings& changed) {
    PlayerSettings next = changed;
    // Clamping comes before the comparison: with soundVolume at 1.0, a request for 1.7 ends up
    // equal and causes no write.
    next.Clamp();
    if (next == current) return;
    current = next;
    if (file) file->Write(current);
}

void PlayerSettings::Open(const std::string& folder) {
    // The old file finishes its pending work before another object takes over, since both may name
    // the same path.
    if (file) file->Drain();
    file = std::make_unique<SettingsFile>(std::filesystem::path(folder) / "settings.json");
    current = file->Load().settings;
}

void PlayerSettings::Reset() {
    if (file) file->Drain();
    file.reset();
    current = PlayerSettings{};
}

SettingsFile* PlayerSettings::File() {
    return file.get();
}

}  // namespace zr
