#pragma once
// TextSettingsLibrary: the world's loaded text-style sheets by resource name, so that styling a
// text never reads files again. A sheet is loaded on first use; a missing one is remembered as
// missing (its error is logged once).

#include <map>
#include <optional>
#include <string>

#include "platform/core/WorldSystem.h"
#include "ui/TextSettingsData.h"

namespace zr {

class World;

class TextSettingsLibrary final : public WorldSystem {
  public:
    explicit TextSettingsLibrary(World& world) : world_(&world) {}
    // The world's library, added when there is none.
    static TextSettingsLibrary& Of(World& world);

    // The sheet of that name (loaded now if needed), or null when there is none.
    const TextSettingsData* Get(const std::string& name);
    // Puts a sheet built in code under a name (replacing a loaded one).
    void Put(const std::string& name, TextSettingsData sheet);

  private:
    World* world_;
    std::map<std::string, std::optional<TextSettingsData>> sheets_;
};

}  // namespace zr
