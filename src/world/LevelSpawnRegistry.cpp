/*
 * Keeps the factories, hooks and checks under their names for the code that loads and builds
 * levels. Factories sit in a map because they are looked up by type; hooks and checks sit in
 * vectors because their order counts.
 */
#include "world/LevelSpawnRegistry.h"

#include "platform/core/World.h"

namespace zr {

LevelSpawnRegistry& LevelSpawnRegistry::Of(World& world) {
    if (auto* registry = world.FindSystem<LevelSpawnRegistry>()) return *registry;
    return world.AddSystem<LevelSpawnRegistry>();
}

void LevelSpawnRegistry::Register(const std::string& type, LevelSpawnFactory factory) {
    factories_[type] = std::move(factory);
}

// The pointer leads into the map, whose nodes do not move, so later registrations leave it valid;
// registering the same type again changes the factory behind it.
const LevelSpawnFactory* LevelSpawnRegistry::Find(const std::string& type) const {
    const auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

namespace {
// Replaces the entry of that name, or appends one.
template <class F>
void Put(std::vector<std::pair<std::string, F>>& list, const std::string& name, F value) {
    for (auto& [existing, entry] : list) {
        if (existing == name) {
            // Overwriting in place keeps the entry's position in the order.
            entry = std::move(value);
            return;
        }
    }
    list.emplace_back(name, std::move(value));
}
}  // namespace

void LevelSpawnRegistry::AddLevelHook(const std::string& name, LevelHook hook) {
    Put(hooks_, name, std::move(hook));
}

void LevelSpawnRegistry::AddLevelCheck(const std::string& name, LevelCheck check) {
    Put(checks_, name, std::move(check));
}

std::vector<std::string> LevelSpawnRegistry::Check(const LevelTemplate& levelTemplate) const {
    std::vector<std::string> problems;
    // Goes on after a failing check, so one load reports the problems of all of them.
    for (const auto& [name, check] : checks_) {
        for (std::string& problem : check(levelTemplate))
            problems.push_back(std::move(problem));
    }
    return problems;
}

// The pointers lead into hooks_: adding a hook under a new name can move the vector's storage and
// leave them dangling.
std::vector<const LevelHook*> LevelSpawnRegistry::LevelHooks() const {
    std::vector<const LevelHook*> hooks;
    for (const auto& [name, hook] : hooks_)
        hooks.push_back(&hook);
    return hooks;
}

}  // namespace zr
