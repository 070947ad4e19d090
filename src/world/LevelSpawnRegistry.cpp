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

const LevelSpawnFactory* LevelSpawnRegistry::Find(const std::string& type) const {
    const auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

void LevelSpawnRegistry::AddLevelHook(const std::string& name, LevelHook hook) {
    for (auto& [existing, entry] : hooks_) {
        if (existing == name) {
            entry = std::move(hook);
            return;
        }
    }
    hooks_.emplace_back(name, std::move(hook));
}

std::vector<const LevelHook*> LevelSpawnRegistry::LevelHooks() const {
    std::vector<const LevelHook*> hooks;
    for (const auto& [name, hook] : hooks_)
        hooks.push_back(&hook);
    return hooks;
}

}  // namespace zr
