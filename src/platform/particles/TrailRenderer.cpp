/*
 * Keeps a queue of ageing points behind a moving object. Simulate ages and expires old points
 * before adding a new one, and expiry continues while emission is off, so a stopped ribbon shrinks
 * away.
 */
#include "platform/particles/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace zr {

float TrailRenderer::WidthAt(float age) const {
    // A point aged 2 of 5 seconds gives 0.4, so widths 1 to 0 yield 0.6.
    const float t = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 0.0f;
    return startWidth + (endWidth - startWidth) * t;
}

void TrailRenderer::Simulate(float dt) {
    for (TrailPoint& point : points_)
        point.age += std::max(0.0f, dt);
    // Points join at the back and age equally, so the oldest is in front and the loop can stop at
    // the first survivor.
    while (!points_.empty() && points_.front().age >= time)
        points_.pop_front();
    if (!emitting_) return;
    const glm::vec3 position = GetTransform().Position();
    if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance) {
        points_.push_back({position, 0.0f});
    }
}

void TrailRenderer::OnEnable() {
    ComponentList<TrailRenderer>::Of(GetWorld()).Add(*this);
}

void TrailRenderer::OnDisable() {
    ComponentList<TrailRenderer>::Of(GetWorld()).Remove(*this);
}

void TrailRenderer::LateUpdate() {
    Simulate(GetWorld().time.deltaTime);
}

}  // namespace zr
