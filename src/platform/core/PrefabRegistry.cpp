/*
 * Stores factories in a map by name; Register assigns in place, so a pointer from Find sees later
 * replacements.
 */
#include "platform/core/PrefabRegistry.h"

namespace zr {

void PrefabRegistry::Register(const std::string& name, PrefabFactory factory) {
    factories_[name] = std::move(factory);
}

const PrefabFactory* PrefabRegistry::Find(const std::string& name) const {
    const auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace zr
