#pragma once
// Prefab registry: templates are functions that build an object tree into a given root.
// World::Instantiate looks them up by name.

#include <functional>
#include <map>
#include <string>

namespace zr {

class GameObject;

using PrefabFactory = std::function<void(GameObject& root)>;

// A designer reference to a template, by its registered name.
struct Prefab {
    std::string name;
    bool IsSet() const { return !name.empty(); }
};

class PrefabRegistry {
  public:
    // Registers (or replaces) the factory for `name`.
    void Register(const std::string& name, PrefabFactory factory);
    bool Contains(const std::string& name) const { return factories_.count(name) != 0; }
    // The factory, or null when none has that name.
    const PrefabFactory* Find(const std::string& name) const;

  private:
    std::map<std::string, PrefabFactory> factories_;
};

}  // namespace zr
