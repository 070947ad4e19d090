#pragma once
// Starting a run at a chosen level (--level, for development, tests and the grind report):
// the save's level counter is written just before the first game scene is built, after the
// loading scene has read the save, so the spawner picks that level's template.

#include <optional>
#include <string>

namespace zr {

class World;

// "" when `level` (1 = the first level) can be played, else the message saying why not.
std::string CheckStartLevel(int level);

// Wraps the registered game scene (build index 1) so that its first build sets the saved
// level counter to `level` - 1 and saves. Call after the game content is registered; a level
// refused by CheckStartLevel, or a world without a game scene, is logged and changes nothing.
void StartAtLevel(World& world, int level);

}  // namespace zr
