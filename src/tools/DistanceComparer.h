#pragma once
// DistanceComparer: orders collision shapes (or any component-like objects with a
// GetTransform()) by squared distance from `compareTransform`, nearest first.
// Works with raw pointers and Ref<T>; null entries sort last.
//
//   std::sort(hits.begin(), hits.end(), DistanceComparer(&GetTransform()));

#include <glm/geometric.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace zr {

class DistanceComparer {
  public:
    explicit DistanceComparer(Transform* comTransform) : compareTransform(comTransform) {}

    // -1 when x is nearer, 1 when y is nearer, 0 when equally far.
    template <class Shape>
    int Compare(const Shape& x, const Shape& y) const {
        if (!x || !y) return !x == !y ? 0 : (!x ? 1 : -1);
        const Transform* origin = compareTransform.Get();
        if (!origin) return 0;
        const glm::vec3 centre = origin->Position();
        const glm::vec3 toX = x->GetTransform().Position() - centre;
        const glm::vec3 toY = y->GetTransform().Position() - centre;
        const float dx = glm::dot(toX, toX);
        const float dy = glm::dot(toY, toY);
        return dx < dy ? -1 : (dy < dx ? 1 : 0);
    }

    // Strict weak order for std::sort: x before y when x is nearer.
    template <class Shape>
    bool operator()(const Shape& x, const Shape& y) const {
        return Compare(x, y) < 0;
    }

    Ref<Transform> compareTransform;
};

}  // namespace zr
