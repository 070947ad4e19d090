#pragma once
// Bullet shapes from collider geometry, and exact sphere tests against them (internal to the
// physics module).

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>

#include "platform/physics/ColliderShape.h"

namespace zr {

// The shape in its own frame (centered; the center offset is the caller's), scaled by the
// object's lossy scale.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);
// Volume of a shape made by MakeShape (weights for the centre of mass).
btScalar ShapeVolume(const btCollisionShape& shape);
// Radius of the largest sphere inside the shape (continuous collision sweeps).
btScalar InnerRadius(const btCollisionShape& shape);
// True when the sphere touches the shape placed at `pose`.
bool SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                   btScalar radius);

}  // namespace zr
