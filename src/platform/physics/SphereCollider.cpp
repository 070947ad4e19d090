/*
 * Describes a sphere to the collider base, building the shape afresh from current values on each
 * request and reporting a radius only when it differs.
 */
#include "platform/physics/SphereCollider.h"

namespace zr {

SphereCollider::SphereCollider(const SphereColliderSettings& settings)
    : Collider(settings.center, settings.isTrigger), radius_(settings.radius) {}

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = Center();
    shape.radius = radius_;
    return shape;
}

}  // namespace zr
