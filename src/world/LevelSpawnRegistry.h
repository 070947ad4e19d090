#pragma once
// LevelSpawnRegistry: the world's factories for level spawn entries, by type name, and the
// hooks that dress every built level (roads along its paths ...) and the checks a template
// must pass to be played. Lives for the whole run,
// across scene loads; register at start-up. An entry type with no factory here is built from
// the template (prefab) of the same name, when there is one.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "world/LevelSpawn.h"

namespace zr {

class LevelSpawnRegistry final : public WorldSystem {
  public:
    // The world's registry, added on first use.
    static LevelSpawnRegistry& Of(World& world);

    // Registers (or replaces) the factory for entries of that Type.
    void Register(const std::string& type, LevelSpawnFactory factory);
    // The factory, or null when none has that type.
    const LevelSpawnFactory* Find(const std::string& type) const;
    // Adds a hook, or replaces the one added under that name before.
    void AddLevelHook(const std::string& name, LevelHook hook);
    // The hooks in the order they were first added.
    std::vector<const LevelHook*> LevelHooks() const;
    // Adds a check, or replaces the one added under that name before.
    void AddLevelCheck(const std::string& name, LevelCheck check);
    // Every problem the checks find in `levelTemplate`; empty when it can be played.
    std::vector<std::string> Check(const LevelTemplate& levelTemplate) const;

  private:
    std::map<std::string, LevelSpawnFactory> factories_;
    std::vector<std::pair<std::string, LevelHook>> hooks_;
    std::vector<std::pair<std::string, LevelCheck>> checks_;
};

}  // namespace zr
