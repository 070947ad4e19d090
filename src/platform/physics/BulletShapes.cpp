/*
 * MakeShape turns a collider's geometry and scale into a Bullet sphere, capsule or box. The other
 * functions take such a shape back, switch on its Bullet type and read the dimensions from it, so
 * they see the scaled sizes. A new kind of shape needs a case in MakeShape, and one in each of the
 * others unless their default suits it.
 */
#include "platform/physics/BulletShapes.h"

#include <algorithm>
#include <cmath>

namespace zr {

namespace {

// Floor for radii and half extents, so that a zero size or zero scale still gives a shape with
// some thickness.
constexpr float kMinExtent = 1e-3f;
constexpr btScalar kPi = SIMD_PI;

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale) {
    switch (shape.kind) {
        case ShapeKind::Sphere: {
            // A sphere can't stretch along one axis, so the largest scale wins: (1, -3, 2) scales
            // the radius by 3.
            const float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            return std::make_unique<btSphereShape>(std::max(shape.radius * s, kMinExtent));
        }
        case ShapeKind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float across = axis == 0   ? MaxAbs(scale.y, scale.z)
                                 : axis == 1 ? MaxAbs(scale.x, scale.z)
                                             : MaxAbs(scale.x, scale.y);
            const float radius = std::max(shape.radius * across, kMinExtent);
            const float height = shape.height * std::fabs(scale[axis]);
            // Bullet wants the length between the cap centres, not end to end. Radius 0.5 and
            // height 2 along Y with scale (1, 2, 1) give radius 0.5, full height 4 and a cylinder
            // of 3. A height below twice the radius gives 0, a sphere.
            const float cylinder = std::max(height - 2.0f * radius, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ShapeKind::Box:
            break;
    }
    const glm::vec3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    // With a margin of 0.04, a smallest half extent of 0.05 is below 0.08, so the margin becomes
    // 0.025.
    if (smallest < 2.0f * box->getMargin()) box->setMargin(smallest * 0.5f);
    return box;
}

btScalar ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btScalar r = capsule.getRadius();
            // Cylinder plus the two caps, which make one sphere, with pi r² factored out: radius
            // 0.5 and half height 1.5 give about 2.88.
            return kPi * r * r * (2.0f * capsule.getHalfHeight() + 4.0f / 3.0f * r);
        }
        case BOX_SHAPE_PROXYTYPE: {
            // The margin is part of the box, so the extents must include it or the volume comes
            // out too small.
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        default:
            return 1.0f;
    }
}

btScalar InnerRadius(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE:
            return static_cast<const btCapsuleShape&>(shape).getRadius();
        default: {
            btVector3 lo, hi;
            // With the identity pose the bounds line up with a box's own sides, so half extents
            // (1, 0.2, 3) give 0.2.
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            return std::min({half.x(), half.y(), half.z()});
        }
    }
}

// Each case finds the point of the shape, or of its core, nearest to the sphere's centre and
// compares squared distances, which avoids a square root. Just touching counts as a touch.
bool SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                   btScalar radius) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return (centre - pose.getOrigin()).length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            const btVector3 local = pose.invXform(centre);
            // The core is the segment between the cap centres; the capsule's radius is added to
            // the reach instead.
            btVector3 nearest(0, 0, 0);
            nearest[axis] =
                btClamped(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            const btScalar reach = radius + capsule.getRadius();
            return (local - nearest).length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btVector3 local = pose.invXform(centre);
            // A centre inside the box is its own nearest point, so the distance is 0 and the test
            // passes.
            const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()),
                                    btClamped(local.y(), -half.y(), half.y()),
                                    btClamped(local.z(), -half.z(), half.z()));
            return (local - nearest).length2() <= radius * radius;
        }
        default: {
            btVector3 lo, hi;
            // Types that MakeShape doesn't produce are tested by their world-space bounding box.
            shape.getAabb(pose, lo, hi);
            const btVector3 nearest(btClamped(centre.x(), lo.x(), hi.x()),
                                    btClamped(centre.y(), lo.y(), hi.y()),
                                    btClamped(centre.z(), lo.z(), hi.z()));
            return (centre - nearest).length2() <= radius * radius;
        }
    }
}

}  // namespace zr
