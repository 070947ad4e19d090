#pragma once
// LevelTemplate: one level layout, read from a JSON asset "Levels/Level N":
//
//   { "$type": "LevelTemplate", "Name": "Level 3", "Seed": 3,
//     "Position": [0, 0, 0], "Rotation": [0, 0, 0],
//     "Paths": [ [[0, 0, -20], [0, 0, 60], [12, 0, 140], ...] ],
//     "Spawns": [ { "Type": "ZombieGroup", "Distance": 80, "Offset": -1.5, "Count": 6 },
//                 { "Type": "FinishLine", "DistanceFromEnd": 30 } ] }
//
// Paths are control points local to the level (at least two each). The seed drives everything
// random about the level (scenery, scattering inside spawn kinds). Spawn entries: see
// LevelSpawnEntry. A template without a usable path, with coordinates beyond
// kMaxLevelCoordinate or with more paths, points or spawns than the limits below is refused; a
// bad spawn entry is left out. What makes a template playable (a finish line ...) is checked
// by the level checks of LevelSpawnRegistry.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/AssetLibrary.h"
#include "world/LevelSpawnEntry.h"

namespace zr {

struct LevelTemplate {
    static constexpr const char* kAssetType = "LevelTemplate";
    static constexpr std::size_t kMaxPaths = 64;
    static constexpr std::size_t kMaxPathPoints = 4096;
    static constexpr std::size_t kMaxSpawns = 4096;
    static constexpr float kMinPathLength = 1.0f;  // world units

    std::string Name;
    std::uint32_t Seed = 0;
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};  // Euler degrees
    std::vector<std::vector<glm::vec3>> Paths;
    std::vector<LevelSpawnEntry> Spawns;

    // The resource name of template `number`: "Levels/Level 7".
    static std::string ResourceName(int number);
    // Reads the named asset; nothing, with an error line, when it is missing or unusable.
    static std::optional<LevelTemplate> Load(const AssetLibrary& assets, const std::string& name);
    // Reads a parsed template; `source` names it in messages.
    static std::optional<LevelTemplate> Parse(const Json& json, const std::string& source);
};

}  // namespace zr
