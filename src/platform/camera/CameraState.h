#pragma once
// CameraState: where a view stands, where it looks and how wide it sees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zr {

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees
};

}  // namespace zr
