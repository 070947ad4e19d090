#pragma once
// SphereCollider: a sphere of `radius` (local units, scaled by the largest scale axis).

#include "platform/physics/Collider.h"

namespace zr {

struct SphereColliderSettings {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    bool isTrigger = false;
};

class SphereCollider : public Collider {
  public:
    explicit SphereCollider(const SphereColliderSettings& settings = {});

    float Radius() const { return radius_; }
    // Takes effect at the next step or query (a weapon's range, a zombie's sight).
    void SetRadius(float radius);
    ColliderShape Shape() const override;

  private:
    float radius_;
};

}  // namespace zr
