#pragma once
// TrailRenderer: a ribbon left along its object's path (simulation only; the renderer draws
// Points() then, while emitting, the object's current position). Each frame (LateUpdate,
// scaled time) points age and those older than `time` go; while emitting, a point is added
// when the object is at least minVertexDistance from the newest one. Turning emitting off and
// on again continues the same ribbon. Shown while enabled; a hidden trail keeps its points.

#include <deque>
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zr {

struct TrailPoint {
    glm::vec3 position{0.0f};  // world space
    float age = 0.0f;          // seconds
};

class TrailRenderer : public Component {
  public:
    float time = 5.0f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;  // at the head (newest)
    float endWidth = 0.0f;    // at the tail (a point `time` old)
    bool additive = false;
    std::string texture;

    bool IsEmitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    // The trail's own material colour (the whole ribbon).
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    void Clear() { points_.clear(); }
    // Oldest first.
    const std::deque<TrailPoint>& Points() const { return points_; }
    // Width at a point of this age.
    float WidthAt(float age) const;

    // One step of `dt` seconds (LateUpdate calls it with the frame's scaled time).
    void Simulate(float dt);
    void OnEnable() override;  // joins the world's ComponentList<TrailRenderer>
    void OnDisable() override;
    void LateUpdate() override;

  private:
    std::deque<TrailPoint> points_;
    Color color_ = Color::White();
    bool emitting_ = true;
};

}  // namespace zr
