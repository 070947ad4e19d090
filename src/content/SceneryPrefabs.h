#pragma once
// The environments' roadside scenery as templates. Low-poly props, one mesh in vertex colours
// each (plus a glowing part for lamps and fires), origin on the ground, +Z towards the road for
// props that face it:
//   Suburb   "Scenery/House" (four colourways), "Scenery/Tree", "Scenery/Fence",
//            "Scenery/Mailbox", "Scenery/StreetLamp"
//   Desert   "Scenery/Cactus", "Scenery/Mesa", "Scenery/Rock", "Scenery/DeadTree",
//            "Scenery/WreckedCar", "Scenery/Billboard"
//   Frozen   "Scenery/Pine", "Scenery/SnowyRock", "Scenery/BurningBarrel", "Scenery/GlowingLamp"
// and the three scenery roots the environment settings name, each an EnvironmentScenery with
// its props: "Environment/Suburb", "Environment/Desert", "Environment/Frozen".

namespace zr {

class World;

void RegisterSceneryPrefabs(World& world);

}  // namespace zr
