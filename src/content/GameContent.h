#pragma once
// The game's content made real: scenes, templates and layers registered into a world.

#include "platform/app/App.h"

namespace zr {

// Registers the game's layers, templates and scenes, and loads the loading scene.
void RegisterGameContent(World& world, const AppOptions& options);

}  // namespace zr
