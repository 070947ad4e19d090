#pragma once
// The loading scene (build index 0): the start-up object, the loading screen with its progress
// bar, and the fade overlay. It hands over to the game scene once the load operations are done.

namespace zr {

class World;

void BuildLoadingScene(World& world);

}  // namespace zr
