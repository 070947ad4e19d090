#pragma once
// ColliderShape: the plain geometry of one collider, in its object's local space before scale.

#include <glm/glm.hpp>

namespace zr {

enum class ShapeKind { Box, Sphere, Capsule };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};  // local offset of the shape's middle
    glm::vec3 size{1.0f};    // box: full extents
    float radius = 0.5f;     // sphere and capsule
    float height = 2.0f;     // capsule: end to end, caps included
    int direction = 1;       // capsule axis: 0 = X, 1 = Y, 2 = Z
};

}  // namespace zr
