/*
 * Parse turns one JSON object of a level's spawn list into an entry, checking the common placement
 * fields strictly and refusing the whole entry when one is bad. The complete JSON is kept in the
 * entry, and Number, Integer, Flag and Text read type-specific fields from it later. Those getters
 * are lenient: an absent or unsuitable value silently gives the caller's fallback.
 */
#include "world/LevelSpawnEntry.h"

#include "platform/log/Log.h"

#include <climits>
#include <cmath>

namespace zr {

// The limit is checked as a double, before narrowing to float. On failure out is left untouched.
bool ReadLevelCoordinate(const Json& json, float& out) {
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > kMaxLevelCoordinate) return false;
    out = static_cast<float>(value);
    return true;
}

namespace {

bool ReadOptionalFloat(const Json& json, const char* name, std::optional<float>& out) {
    const auto it = json.find(name);
    // An absent field counts as success and leaves out empty, so callers can tell "not given" from
    // "given but wrong".
    if (it == json.end()) return true;
    float value = 0.0f;
    if (!ReadLevelCoordinate(*it, value)) return false;
    out = value;
    return true;
}

bool ReadFloat(const Json& json, const char* name, float& out) {
    std::optional<float> value;
    if (!ReadOptionalFloat(json, name, value)) return false;
    // Without the field, out keeps the default it came in with.
    if (value) out = *value;
    return true;
}

bool ReadVector(const Json& json, const char* name, std::optional<glm::vec3>& out) {
    const auto it = json.find(name);
    if (it == json.end()) return true;
    glm::vec3 value{0.0f};
    // The report stays local and its messages are dropped; Parse logs one message of its own for
    // the field.
    JsonReport report;
    if (!JsonValue<glm::vec3>::Read(*it, value, name, report)) return false;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(value[i]) > kMaxLevelCoordinate) return false;
    }
    out = value;
    return true;
}

}  // namespace

std::optional<LevelSpawnEntry> LevelSpawnEntry::Parse(const Json& json, const std::string& source,
                                                      int index) {
    if (!json.is_object()) {
        LogError("{}: Spawns[{}] should be an object, found {}", source, index, json.type_name());
        return std::nullopt;
    }
    const auto type = json.find("Type");
    if (type == json.end() || !type->is_string() || type->get<std::string>().empty()) {
        LogError("{}: Spawns[{}] needs a \"Type\" naming what to spawn", source, index);
        return std::nullopt;
    }
    LevelSpawnEntry entry;
    entry.Type = type->get<std::string>();
    entry.Index = index;
    // Keeps fields that Parse does not know, so a spawn factory can read its own settings from the
    // entry.
    entry.fields = json;
    std::optional<glm::vec3> rotation;
    // Holds the last field that failed, since later checks overwrite it: with both Path and Yaw
    // wrong, the log names Yaw.
    const char* bad = nullptr;
    if (const auto path = json.find("Path"); path != json.end()) {
        // This index hides the parameter of the same name within the block; the error below still
        // reports the entry's index.
        std::int64_t index = 0;
        if (ReadJsonInteger(*path, 0, kMaxLevelPathIndex, index)) {
            entry.Path = static_cast<int>(index);
        } else {
            bad = "Path";
        }
    }
    if (!ReadOptionalFloat(json, "Distance", entry.Distance)) bad = "Distance";
    if (!ReadOptionalFloat(json, "DistanceFromEnd", entry.DistanceFromEnd)) bad = "DistanceFromEnd";
    if (!ReadFloat(json, "Offset", entry.Offset)) bad = "Offset";
    if (!ReadFloat(json, "Height", entry.Height)) bad = "Height";
    if (!ReadFloat(json, "Yaw", entry.Yaw)) bad = "Yaw";
    if (!ReadVector(json, "Position", entry.Position)) bad = "Position";
    if (!ReadVector(json, "Rotation", rotation)) bad = "Rotation";
    if (bad) {
        LogError(
            "{}: Spawns[{}] ({}): field \"{}\" has the wrong type or is out of range (numbers "
            "within {}, path indexes 0 to {})",
            source, index, entry.Type, bad, kMaxLevelCoordinate, kMaxLevelPathIndex);
        return std::nullopt;
    }
    // Read through an optional, so an absent Rotation keeps the entry's default.
    if (rotation) entry.Rotation = *rotation;
    return entry;
}

float LevelSpawnEntry::Number(const char* name, float fallback) const {
    const auto it = fields.find(name);
    // The range test comes before the cast, so a number too large for a float gives the fallback.
    return it != fields.end() && it->is_number() && IsSaneNumber(it->get<double>())
               ? static_cast<float>(it->get<double>())
               : fallback;
}

int LevelSpawnEntry::Integer(const char* name, int fallback) const {
    const auto it = fields.find(name);
    std::int64_t value = 0;
    // The bounds passed here are those of int, so the cast from 64 bits cannot cut the value.
    return it != fields.end() && ReadJsonInteger(*it, INT_MIN, INT_MAX, value)
               ? static_cast<int>(value)
               : fallback;
}

bool LevelSpawnEntry::Flag(const char* name, bool fallback) const {
    const auto it = fields.find(name);
    // Nothing is converted: 1 or "true" in the JSON gives the fallback, not true.
    return it != fields.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string LevelSpawnEntry::Text(const char* name, const std::string& fallback) const {
    const auto it = fields.find(name);
    // An empty string in the JSON is returned as it is; only an absent or non-string field gives
    // the fallback.
    return it != fields.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace zr
