/*
 * Keeps a capsule's dimensions and hands them out unscaled through Shape; the setters store an
 * accepted value before calling ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

namespace zr {

// A direction outside 0 to 2 becomes 1 (Y), as there is no earlier value to keep.
CapsuleCollider::CapsuleCollider(const CapsuleColliderSettings& settings)
    : Collider(settings.center, settings.isTrigger),
      radius_(settings.radius),
      height_(settings.height),
      direction_(settings.direction >= 0 && settings.direction <= 2 ? settings.direction : 1) {}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Returns before ShapeChanged, since the shape is still the same.
    if (direction < 0 || direction > 2) return;
    direction_ = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = Center();
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
    return shape;
}

}  // namespace zr
