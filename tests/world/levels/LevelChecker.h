#pragma once
// The level checker: is a spawned level fair to drive? Along the driven path, wherever
// obstacles narrow the road, the widest free gap between solid obstacles (sliding ones at
// their worst phase) must hold the widest car (all parts, body yaw included) plus a margin;
// a stretch that only breaking something opens must be closed by breakable obstacles only;
// nothing may stand in the finish area. Geometry comes from the spawned objects themselves
// (trigger boxes, loop animations), so it follows the prefabs as they change.

#include <string>
#include <vector>

namespace zr {

class GameObject;
class SplinePath;
class World;

struct CarFootprint {
    float width = 0.0f;   // across the road, yaw included
    float length = 0.0f;  // along it, yaw included
};

// The footprint of a car built by BuildCar with its death kit and parts: every part shown, the
// contact box and all meshes of the body and wheels, yawed either way by `yawDegrees`.
CarFootprint MeasureCar(GameObject& carRoot, float yawDegrees);

struct LevelRules {
    CarFootprint car;
    float reach = 3.5f;     // furthest the car's centre goes from the centre line
    float margin = 1.0f;    // free width beyond the car
    float finishArea = 10;  // before the finish line, to the path's end
};

// Every fault found on `path` among the obstacles of `world`, one line each (empty: fair).
std::vector<std::string> CheckLevel(World& world, const SplinePath& path, const LevelRules& rules);

}  // namespace zr
