#pragma once
// CameraState: where a view stands, where it looks and how wide it sees. A view aimed at a
// point also carries that point, so blends between two such views can keep looking at what
// lies between them instead of turning through whatever is beside.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zr {

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees
    bool aims = false;          // looks at `aim`
    glm::vec3 aim{0.0f};
};

}  // namespace zr
