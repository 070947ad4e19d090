/*
 * Reads a level layout from JSON in two layers: Load finds the asset and counts errors, Parse
 * validates the content and only logs. Faults in the placement, the paths or the number of spawns
 * refuse the whole level, because nothing can be placed reliably without them. A bad name, seed or
 * single spawn entry is logged and the level goes on without it. Numbers are checked before they
 * are stored, so code that uses a returned level can rely on finite, bounded positions and on
 * paths of some length.
 */
#include "world/LevelTemplate.h"

#include <cmath>

#include "platform/log/Log.h"

namespace zr {

namespace {

// A point or angle triple within the level's coordinate limit.
bool ReadLevelVector(const Json& json, glm::vec3& out) {
    // Works on a copy, so `out` keeps its value when the read or the range check fails.
    JsonReport report;
    glm::vec3 value = out;
    if (!JsonValue<glm::vec3>::Read(json, value, "", report)) return false;
    for (int i = 0; i < 3; ++i) {
        // Written as a negated <= so that NaN, for which the comparison is false, is refused too.
        if (!(std::fabs(value[i]) <= kMaxLevelCoordinate)) return false;
    }
    out = value;
    return true;
}

// "Level 7" from "Levels/Level 7".
std::string LastPart(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// One bad path or point refuses them all. `paths` may already hold the earlier good ones by then,
// which does no harm because Parse drops the whole level.
bool ReadPaths(const Json& json, const std::string& source,
               std::vector<std::vector<glm::vec3>>& paths) {
    const auto it = json.find("Paths");
    if (it == json.end() || !it->is_array() || it->empty()) {
        LogError("{}: \"Paths\" should be a non-empty array of paths", source);
        return false;
    }
    // The counts are checked before any point is read, which bounds the work an oversized template
    // can cause.
    if (it->size() > LevelTemplate::kMaxPaths) {
        LogError("{}: \"Paths\" holds {} paths, more than the {} a level may have", source,
                 it->size(), LevelTemplate::kMaxPaths);
        return false;
    }
    for (std::size_t p = 0; p < it->size(); ++p) {
        const Json& points = (*it)[p];
        if (!points.is_array() || points.size() < 2 ||
            points.size() > LevelTemplate::kMaxPathPoints) {
            LogError("{}: Paths[{}] should be an array of at least two points (at most {})", source,
                     p, LevelTemplate::kMaxPathPoints);
            return false;
        }
        std::vector<glm::vec3> path;
        float length = 0.0f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            glm::vec3 point{0.0f};
            if (!ReadLevelVector(points[i], point)) {
                LogError("{}: Paths[{}][{}] should be a point [x, y, z] within {}", source, p, i,
                         kMaxLevelCoordinate);
                return false;
            }
            // Adds up the straight segments between control points: (0, 0, -20), (0, 0, 60), (12,
            // 0, 140) give 80 + 80.9 = 160.9. Repeated points add 0, so two equal points pass the
            // count check but fail kMinPathLength below.
            if (!path.empty()) length += glm::length(point - path.back());
            path.push_back(point);
        }
        if (!(length >= LevelTemplate::kMinPathLength)) {
            LogError("{}: Paths[{}] is {} long; a path needs at least {}", source, p, length,
                     LevelTemplate::kMinPathLength);
            return false;
        }
        paths.push_back(std::move(path));
    }
    return true;
}

// A missing field is fine and leaves `out` at its default; only one that is present but unusable
// fails.
bool ReadPlacement(const Json& json, const char* name, const std::string& source, glm::vec3& out) {
    const auto it = json.find(name);
    if (it == json.end()) return true;
    if (ReadLevelVector(*it, out)) return true;
    LogError("{}: \"{}\" should be [x, y, z] within {}", source, name, kMaxLevelCoordinate);
    return false;
}

}  // namespace

std::string LevelTemplate::ResourceName(int number) {
    return "Levels/Level " + std::to_string(number);
}

// Each way of returning nothing is counted once: here for a missing asset or a refused template,
// in ReadJson for an unreadable one.
std::optional<LevelTemplate> LevelTemplate::Load(const AssetLibrary& assets,
                                                 const std::string& name) {
    if (!assets.Exists(name)) {
        LogError("level template {} not found ({})", name, assets.PathOf(name).string());
        assets.CountError();
        return std::nullopt;
    }
    std::optional<Json> json = assets.ReadJson(name);
    if (!json) {
        LogError("level template {} could not be read", name);
        return std::nullopt;  // counted by ReadJson
    }
    std::optional<LevelTemplate> level = Parse(*json, assets.PathOf(name).string());
    if (!level) assets.CountError();
    // Also covers a "Name" of the wrong type, which Parse logs and leaves empty: "Levels/Level 7"
    // is then named "Level 7".
    if (level && level->Name.empty()) level->Name = LastPart(name);
    return level;
}

std::optional<LevelTemplate> LevelTemplate::Parse(const Json& json, const std::string& source) {
    if (!json.is_object()) {
        LogError("{}: a level template should be an object, found {}", source, json.type_name());
        return std::nullopt;
    }
    // The "$type" may be left out; when present it must be the exact string.
    if (const auto type = json.find("$type");
        type != json.end() && (!type->is_string() || *type != kAssetType)) {
        LogError("{}: not a {}", source, kAssetType);
        return std::nullopt;
    }
    LevelTemplate level;
    for (const auto& [key, unused] : json.items()) {
        static const char* const known[] = {"Name",     "Seed",  "Position",
                                            "Rotation", "Paths", "Spawns"};
        // Empty keys and those starting with '$' pass without a warning. Other unknown keys, such
        // as a misspelt field, are reported but do not refuse the level.
        bool isKnown = key.empty() || key[0] == '$';
        for (const char* k : known)
            isKnown = isKnown || key == k;
        if (!isKnown) LogWarning("{}: unknown field \"{}\"", source, key);
    }
    if (const auto name = json.find("Name"); name != json.end()) {
        if (name->is_string()) {
            level.Name = name->get<std::string>();
        } else {
            LogError("{}: \"Name\" should be a string", source);
        }
    }
    if (const auto seed = json.find("Seed"); seed != json.end()) {
        // The range is tested on 64 bits before narrowing: 4294967296 would otherwise become 0.
        // Negative or fractional numbers are not unsigned, so they are refused as well and the
        // seed stays 0.
        if (seed->is_number_unsigned() && seed->get<std::uint64_t>() <= UINT32_MAX) {
            level.Seed = seed->get<std::uint32_t>();
        } else {
            LogError("{}: \"Seed\" should be a whole number from 0 to {}", source, UINT32_MAX);
        }
    }
    // Stops at the first of the three that fails, so later ones are not reported until it is
    // mended.
    if (!ReadPlacement(json, "Position", source, level.Position) ||
        !ReadPlacement(json, "Rotation", source, level.Rotation) ||
        !ReadPaths(json, source, level.Paths)) {
        return std::nullopt;
    }
    if (const auto spawns = json.find("Spawns"); spawns != json.end()) {
        if (!spawns->is_array()) {
            LogError("{}: \"Spawns\" should be an array", source);
        } else if (spawns->size() > kMaxSpawns) {
            LogError("{}: \"Spawns\" holds {} entries, more than the {} a level may have", source,
                     spawns->size(), kMaxSpawns);
            return std::nullopt;
        } else {
            for (std::size_t i = 0; i < spawns->size(); ++i) {
                // Passes the position as written, which can differ from the one in level.Spawns:
                // when entry 1 of three is bad, entry 2 lands at position 1 but is still read as
                // number 2.
                auto entry = LevelSpawnEntry::Parse((*spawns)[i], source, static_cast<int>(i));
                if (entry) level.Spawns.push_back(std::move(*entry));
            }
        }
    }
    return level;
}

}  // namespace zr
