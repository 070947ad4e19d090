#pragma once
// The game scene (build index 1), loaded again after every level. For now: the UI root with
// the panel manager, and the fade overlay.

namespace zr {

class World;

void BuildGameScene(World& world);

}  // namespace zr
