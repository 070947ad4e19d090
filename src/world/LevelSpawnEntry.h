#pragma once
// LevelSpawnEntry: one thing a level template places (a zombie group, an obstacle, the finish
// line ...), kept as data. Its `Type` names the factory that builds it (LevelSpawnRegistry);
// the kind's own fields stay in `fields` for that factory to read.
//
// Placement, local to the level: either along a path ("Distance" from its start or
// "DistanceFromEnd", "Offset" sideways, + is right, "Height" up, "Yaw" degrees from the
// direction of travel) or explicit ("Position", "Rotation" Euler degrees). Every placement
// number lies within kMaxLevelCoordinate: larger ones (or 1e400, NaN) would turn positions
// into infinities and NaN downstream.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/assets/JsonFields.h"
#include "tools/EnumInfo.h"

namespace zr {

// Largest coordinate, distance or angle a level template may use (world units, degrees).
inline constexpr float kMaxLevelCoordinate = 100000.0f;
// Path index a spawn entry may name.
inline constexpr int kMaxLevelPathIndex = 1023;

// A JSON number within kMaxLevelCoordinate, into `out`; false for anything else.
bool ReadLevelCoordinate(const Json& json, float& out);

struct LevelSpawnEntry {
    std::string Type;
    int Index = 0;                         // position in the template's "Spawns" as written
    int Path = 0;                          // which of the level's paths it is placed along
    std::optional<float> Distance;         // world units from the path's start
    std::optional<float> DistanceFromEnd;  // world units back from the path's end
    float Offset = 0.0f;
    float Height = 0.0f;
    float Yaw = 0.0f;
    std::optional<glm::vec3> Position;  // set: placed here instead of along the path
    glm::vec3 Rotation{0.0f};
    Json fields = Json::object();  // the whole entry as written

    // Reads one entry; nothing (with an error naming `source` and the entry) when it is not an
    // object with a string "Type" or a placement field has the wrong type or is out of range.
    static std::optional<LevelSpawnEntry> Parse(const Json& json, const std::string& source,
                                                int index);

    // The kind's own fields; `fallback` when missing or of another type. Numbers beyond
    // kJsonNumberLimit (or not finite) and integers that do not fit an int count as another
    // type: nothing is narrowed. Kinds check their own ranges (see the level checks).
    float Number(const char* name, float fallback) const;
    int Integer(const char* name, int fallback) const;
    bool Flag(const char* name, bool fallback) const;
    std::string Text(const char* name, const std::string& fallback = {}) const;
    // An enumeration written as its name ("Breakable") or its number; nothing when missing or
    // not a value of E.
    template <class E>
    std::optional<E> Enum(const char* name) const {
        const auto it = fields.find(name);
        if (it == fields.end()) return std::nullopt;
        std::int64_t value = 0;
        if (it->is_number_integer()) {
            if (ReadJsonInteger(*it, 0, EnumCount<E>() - 1, value)) return static_cast<E>(value);
        } else if (it->is_string()) {
            for (E value : EnumValues<E>()) {
                if (*it == EnumName(value)) return value;
            }
        }
        return std::nullopt;
    }
};

}  // namespace zr
