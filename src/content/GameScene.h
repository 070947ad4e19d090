#pragma once
// The game scene (build index 1), loaded again after every level: the settings registry and
// pools, the car, the level with its environment and cameras, the finish sequence, the game
// manager, the UI with its panels, money, upgrades and meters, and the fade overlay.

#include <memory>

namespace zr {

struct GameAssets;
class World;

void BuildGameScene(World& world, const GameAssets& assets);
// The same, loading the settings and registering the templates first (tests, tools).
void BuildGameScene(World& world);

}  // namespace zr
