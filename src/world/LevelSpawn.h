#pragma once
// LevelSpawn: what a spawn factory gets while a level is built. The spawned object already
// stands at the entry's placement, a child of the level; the factory fills it in.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zr {

class GameObject;
class SplinePath;
class World;
struct LevelSpawnEntry;
struct LevelTemplate;

struct LevelSpawn {
    World& world;
    GameObject& object;  // named after the entry's Type
    GameObject& level;   // the level's root
    const LevelTemplate& levelTemplate;
    const LevelSpawnEntry& entry;
    const SplinePath* path;  // the entry's path, or null when the level has none by that index
    float distance;          // along `path` (world units); 0 for explicitly placed entries
    std::uint32_t seed;      // differs per entry, repeatable for the template's seed
};

// Builds one kind of spawn entry. Runs inside the level's build (Awake comes after it).
using LevelSpawnFactory = std::function<void(const LevelSpawn& spawn)>;
// Runs once per built level after its spawns, in the order hooks were added.
using LevelHook = std::function<void(GameObject& level, const LevelTemplate& levelTemplate)>;
// Says what keeps a template from being played (no finish line, a zombie count past the
// bound ...), one message per problem; none when it can be played.
using LevelCheck = std::function<std::vector<std::string>(const LevelTemplate& levelTemplate)>;

}  // namespace zr
