#pragma once
// EnvironmentScenery: the root of an environment's scenery. On its first frame it places its
// props in rows either side of the driven path, from nearDistance to farDistance world units
// from the road's centre line, repeatable for a seed: the spawned level's seed (LevelLayout)
// mixed with its own. Spots that curves bring too close to another part of the road are left
// empty. Without a path it places nothing.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/SceneryProp.h"

namespace zr {

class SplinePath;

class EnvironmentScenery : public Component {
  public:
    std::vector<SceneryProp> props;
    float nearDistance = 8.0f;  // world units from the centre line
    float farDistance = 40.0f;
    int rows = 3;               // per side, spread evenly between near and far
    float spacing = 9.0f;       // mean distance along the path between props of one row
    float beforeStart = 30.0f;  // the rows begin this far before the path's start
    float afterEnd = 60.0f;     // and end this far past its end (straight on)
    std::uint32_t seed = 0;
    Ref<SplinePath> path;  // unset: the driven path of the spawned level

    void Start() override;
    // Replaces any placed props by a fresh placement along `along`.
    void Place(const SplinePath& along, std::uint32_t placementSeed);
};

}  // namespace zr
