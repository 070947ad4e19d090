/*
 * Holds a box's extents and packs them with the base class's centre into a ColliderShape; a new
 * size is stored before ShapeChanged runs.
 */
#include "platform/physics/BoxCollider.h"

namespace zr {

BoxCollider::BoxCollider(const BoxColliderSettings& settings)
    : Collider(settings.center, settings.isTrigger), size_(settings.size) {}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = Center();
    shape.size = size_;
    return shape;
}

}  // namespace zr
