#pragma once
// PlayerSettings: the player's own choices (sound, music, vibration, steering, screen shake,
// flashing, ghost car), kept in "settings.json" in the data folder beside the save record.
// One copy for the whole app run: Current() is what every part of the game reads, each frame
// if it likes; Change() applies a new set at once and saves it. Main thread only.

#include <string>

#include "platform/assets/JsonFields.h"

namespace zr {

// How a finger steers the car.
enum class SteeringMode {
    DragAnywhere,   // drag sideways anywhere on the screen
    CornerButtons,  // hold the left or right button at the bottom corners
    LowerHalf,      // drag in the lower half of the screen only (one thumb)
};
// "drag", "buttons", "lowerHalf": the names in the file; null for a value out of range.
const char* SteeringModeName(SteeringMode mode);

class SettingsFile;

struct PlayerSettings {
    bool soundOn = true;
    float soundVolume = 0.8f;  // 0..1, effects and interface sounds
    bool musicOn = true;
    float musicVolume = 0.6f;          // 0..1
    bool vibrationOn = true;           // haptics pass the gate only when on
    float steeringSensitivity = 1.0f;  // multiplies the swerve speed, kMinSensitivity..kMax
    SteeringMode steeringMode = SteeringMode::DragAnywhere;
    bool screenShake = true;
    bool reducedFlashing = false;  // softer, shorter flashes for light-sensitive players
    bool ghostCar = true;          // show the best run's ghost when a replay exists

    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;

    template <class V>
    void Reflect(V& v) {
        v("soundOn", soundOn);
        v("soundVolume", soundVolume);
        v("musicOn", musicOn);
        v("musicVolume", musicVolume);
        v("vibrationOn", vibrationOn);
        v("steeringSensitivity", steeringSensitivity);
        v("steeringMode", steeringMode);
        v("screenShake", screenShake);
        v("reducedFlashing", reducedFlashing);
        v("ghostCar", ghostCar);
    }
    bool operator==(const PlayerSettings&) const = default;

    // Values out of range pulled into it (NaN takes the default); one note per changed field.
    std::vector<std::string> Clamp();

    // --- the app run's copy ----------------------------------------------------------------
    // What the game uses now (defaults until Open).
    static const PlayerSettings& Current();
    // Applies `changed` at once (clamped) and saves it when a file is open.
    static void Change(const PlayerSettings& changed);
    // Reads `<folder>/settings.json` (defaults when missing or broken; a broken one is kept
    // aside with a warning) and saves further changes there.
    static void Open(const std::string& folder);
    // Defaults, and no file: a fresh launch (tests make many worlds in one process).
    static void Reset();
    // The open file, or null.
    static SettingsFile* File();
};

template <>
struct JsonValue<SteeringMode> {
    static const char* Name() { return "one of \"drag\", \"buttons\", \"lowerHalf\""; }
    static bool Read(const Json& j, SteeringMode& v, const std::string& path, JsonReport& report);
};

}  // namespace zr
