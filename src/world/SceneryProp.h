#pragma once
// SceneryProp: one kind of roadside prop an environment scatters: the template that builds it,
// how often it is chosen and how far from the road's centre line it may stand.

#include <string>

namespace zr {

struct SceneryProp {
    std::string prefab;      // registered template name
    float weight = 1.0f;     // relative chance among the props that fit a spot
    float minOffset = 8.0f;  // world units from the road's centre line
    float maxOffset = 40.0f;
    bool faceRoad = false;  // turned to face the road (fences, lamps); else any yaw
    float minScale = 1.0f;
    float maxScale = 1.0f;
};

}  // namespace zr
